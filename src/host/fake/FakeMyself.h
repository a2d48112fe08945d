// The stand-in's logged-in user; tests set its fields directly.
#pragma once

#include "host/Myself.h"

#include <set>
#include <string>

namespace host {

// A forward declaration is enough here because the calls into the host are made in the .cpp file.
class Host;

// The public fields are the state that the getters report; the lobby peer writes them directly,
// without going through the setters or recording a call. The getters for single values go through
// asked() and leave a record on the host, while the map getters and IsFieldUpdate() do not.
class FakeMyself final : public Myself {
public:
    // The host is kept by reference and must outlive this object.
    explicit FakeMyself(Host& host) : host_(host) {}

    uint32_t GetId() const override { return asked("GetId", id); }
    std::string GetSessionKey() const override { return asked("GetSessionKey", sessionKey); }
    std::string GetNickname() const override { return asked("GetNickname", nickname); }
    std::string GetAccount() const override { return asked("GetAccount", account); }
    int64_t GetWealth() const override { return asked("GetWealth", wealth); }
    int64_t GetGold() const override { return asked("GetGold", gold); }
    int64_t GetDiamond() const override { return asked("GetDiamond", diamond); }
    int64_t GetAwardTicket() const override { return asked("GetAwardTicket", awardTicket); }
    int64_t GetActiveScore() const override { return asked("GetActiveScore", activeScore); }
    int64_t GetCharm() const override { return asked("GetCharm", charm); }
    std::string GetCustomFace() const override { return asked("GetCustomFace", customFace); }
    int32_t GetFaceId() const override { return asked("GetFaceId", faceId); }
    int32_t GetGenderType() const override { return asked("GetGenderType", gender); }
    int32_t GetGuardianType() const override { return asked("GetGuardianType", guardianType); }
    int32_t GetUserType() const override { return asked("GetUserType", userType); }
    bool IsBindMobile() const override { return asked("IsBindMobile", bindMobile); }
    std::string GetPasswd() const override { return asked("GetPasswd", passwd); }
    std::string GetBankPasswd() const override { return asked("GetBankPasswd", bankPasswd); }
    void SetBankPasswd(const std::string& password) override;
    void SetPasswd(const std::string& digest) override;
    void SetUserType(int32_t type) override;
    void SetGender(int32_t value) override;
    // Reading a flag does not clear it; it stays until updatedFields is changed by the next
    // update.
    bool IsFieldUpdate(int field) const override { return updatedFields.count(field) > 0; }
    // Returns the live map, not a copy. A later deliverPlayer() clears and refills it, so
    // iterators into it must not be kept across one.
    const ItemMap& GetItemMap() const override { return items; }
    std::shared_ptr<UserItem> GetItemByID(uint32_t itemId) const override;
    bool IsItemEquiped(uint32_t itemId, uint32_t slotId) const override;
    std::shared_ptr<ContactUser> FindContact(uint32_t userId) const override;
    void GetContacts(ContactMap& out) const override;
    // Also the live map: a delivered private table shows up in it, or disappears, without a new
    // call.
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
    // A digest, whether it comes from SetPasswd() or from the lobby's player record.
    std::string passwd;
    // Separate from the plaza session's bankPassword: deliverPlayer() sets that one and leaves
    // this one alone.
    std::string bankPasswd;
    std::set<int> updatedFields; // USER_FIELD_* of the last update
    // Keyed by item id; addItem() keeps the key and the item's own itemId equal.
    ItemMap items;
    ContactMap contacts;
    // Keyed by table code, the same code that FindGameBoxInfo() takes.
    GameBoxInfoMap gameBoxes;

    // Adds count of an item (creating it); returns the item.
    std::shared_ptr<UserItem> addItem(uint32_t itemId, uint32_t count);
    // Every field flagged, as after a login.
    void flagAllFields();

private:
    // Records the query, then answers it.
    template <typename T> T asked(std::string_view operation, const T& value) const
    {
        // value refers to the field itself and is copied only on return, after the query has been
        // recorded.
        recordQuery(operation);
        return value;
    }
    // Kept out of the template so that this header does not need the host's definition.
    void recordQuery(std::string_view operation) const;

    // Being a reference, it lets the const getters record their calls on a host that is not const.
    Host& host_;
};

} // namespace host
