// The logged-in lobby user.
#pragma once

#include "host/ContactUser.h"
#include "host/GameBoxInfo.h"
#include "host/HostEnums.h"
#include "host/UserItem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace host {

// An abstract view of the player: the data lives in the implementing class, and callers reach it
// through these calls alone. Wealth, gold and the other balances have no setter here, so they
// cannot be changed through this interface; the setters cover the two passwords, the user type and
// the gender.
class Myself {
public:
    using ItemMap = std::map<uint32_t, std::shared_ptr<UserItem>>;
    using ContactMap = std::map<uint32_t, std::shared_ptr<ContactUser>>;
    using GameBoxInfoMap = std::map<uint32_t, std::shared_ptr<GameBoxInfo>>;

    // Virtual, so that an implementation can be destroyed through a Myself pointer.
    virtual ~Myself() = default;

    virtual uint32_t GetId() const = 0;
    virtual std::string GetSessionKey() const = 0;
    virtual std::string GetNickname() const = 0;
    virtual std::string GetAccount() const = 0;
    virtual int64_t GetWealth() const = 0;
    virtual int64_t GetGold() const = 0;
    virtual int64_t GetDiamond() const = 0;
    virtual int64_t GetAwardTicket() const = 0;
    virtual int64_t GetActiveScore() const = 0;
    virtual int64_t GetCharm() const = 0;
    virtual std::string GetCustomFace() const = 0;
    virtual int32_t GetFaceId() const = 0;
    virtual int32_t GetGenderType() const = 0;
    virtual int32_t GetGuardianType() const = 0;
    virtual int32_t GetUserType() const = 0;
    virtual bool IsBindMobile() const = 0;
    virtual std::string GetPasswd() const = 0;
    virtual std::string GetBankPasswd() const = 0;
    virtual void SetBankPasswd(const std::string& password) = 0;
    virtual void SetPasswd(const std::string& digest) = 0;
    virtual void SetUserType(int32_t type) = 0;
    virtual void SetGender(int32_t gender) = 0;
    virtual bool IsFieldUpdate(int field) const = 0;
    // A reference to a map the implementation keeps, not a snapshot; copy it before a loop whose
    // body may change the items.
    virtual const ItemMap& GetItemMap() const = 0;
    // The shared pointer keeps the item alive for the caller even after it leaves the map.
    virtual std::shared_ptr<UserItem> GetItemByID(uint32_t itemId) const = 0;
    virtual bool IsItemEquiped(uint32_t itemId, uint32_t slotId) const = 0;
    virtual std::shared_ptr<ContactUser> FindContact(uint32_t userId) const = 0;
    // Optional: fills the map with the contacts by user id.
    virtual void GetContacts(ContactMap& out) const = 0;
    // Handed out by reference, unlike the contacts, which GetContacts writes into a map of the
    // caller's own.
    virtual const GameBoxInfoMap& GetGameboxInfoMap() const = 0;
    virtual std::shared_ptr<GameBoxInfo> FindGameBoxInfo(uint32_t boxCode) const = 0;
};

} // namespace host
