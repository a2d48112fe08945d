// The stand-in's logged-in user; tests set its fields directly.
#pragma once

#include "host/Myself.h"

#include <set>
#include <string>

namespace host {

class Host;

class FakeMyself final : public Myself {
public:
    explicit FakeMyself(Host& host) : host_(host) {}

    uint32_t GetId() const override { return id; }
    std::string GetSessionKey() const override { return sessionKey; }
    std::string GetNickname() const override { return nickname; }
    std::string GetAccount() const override { return account; }
    int64_t GetWealth() const override { return wealth; }
    int64_t GetGold() const override { return gold; }
    int64_t GetDiamond() const override { return diamond; }
    int64_t GetAwardTicket() const override { return awardTicket; }
    int64_t GetActiveScore() const override { return activeScore; }
    int64_t GetCharm() const override { return charm; }
    std::string GetCustomFace() const override { return customFace; }
    int32_t GetFaceId() const override { return faceId; }
    int32_t GetGenderType() const override { return gender; }
    int32_t GetGuardianType() const override { return guardianType; }
    int32_t GetUserType() const override { return userType; }
    bool IsBindMobile() const override { return bindMobile; }
    std::string GetPasswd() const override { return passwd; }
    std::string GetBankPasswd() const override { return bankPasswd; }
    void SetBankPasswd(const std::string& password) override;
    void SetPasswd(const std::string& digest) override;
    void SetUserType(int32_t type) override;
    void SetGender(int32_t value) override;
    bool IsFieldUpdate(int field) const override { return updatedFields.count(field) > 0; }
    const ItemMap& GetItemMap() const override { return items; }
    std::shared_ptr<UserItem> GetItemByID(uint32_t itemId) const override;
    bool IsItemEquiped(uint32_t itemId, uint32_t slotId) const override;
    std::shared_ptr<ContactUser> FindContact(uint32_t userId) const override;
    void GetContacts(ContactMap& out) const override;
    const GameBoxInfoMap& GetGameboxInfoMap() const override { return gameBoxes; }
    std::shared_ptr<GameBoxInfo> FindGameBoxInfo(uint32_t boxCode) const override;

    // --- stand-in side ---
    uint32_t id = 0;
    std::string sessionKey;
    std::string nickname;
    std::string account;
    int64_t wealth = 0;
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t awardTicket = 0;
    int64_t activeScore = 0;
    int64_t charm = 0;
    std::string customFace;
    int32_t faceId = 0;
    int32_t gender = UserDefine::GENDER_UNKNOWN;
    int32_t guardianType = UserDefine::GUARDIAN_TYPE_NOT_AUTHORIZED;
    int32_t userType = UserDefine::UT_NORMAL;
    bool bindMobile = false;
    std::string passwd;
    std::string bankPasswd;
    std::set<int> updatedFields; // USER_FIELD_* of the last update
    ItemMap items;
    ContactMap contacts;
    GameBoxInfoMap gameBoxes;

    // Adds count of an item (creating it); returns the item.
    std::shared_ptr<UserItem> addItem(uint32_t itemId, uint32_t count);
    // Every field flagged, as after a login.
    void flagAllFields();

private:
    Host& host_;
};

} // namespace host
