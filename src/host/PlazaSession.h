// The lobby session: one object for every login of the process.
#pragma once

#include "host/EventSource.h"
#include "host/HostEnums.h"
#include "host/PropertyData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The interface through which the lobby's requests go out. A concrete session must implement every
// method here, including those marked optional, because all are pure virtual. The Send methods
// return nothing, so a caller can't read an outcome from the call itself.
class PlazaSession : public EventSource {
public:
    // The name passed to EventSource is also the object name under which SecretMask.cpp lists this
    // class's secret arguments, so the two must stay the same text.
    PlazaSession(HostRuntime& host) : EventSource(host, "PlazaSession", PlazaSessionEvent::NAMES) {}

    virtual int GetServerProtoVer() const = 0;
    virtual int GetNetworkLag() const = 0;
    virtual void SendQueryRoomsInfo(const std::vector<uint32_t>& roomIds) = 0;
    virtual void SendQueryContacts() = 0;
    virtual void SendQuestShareWechat(uint32_t questId) = 0;
    virtual void SendSysSync() = 0; // optional
    virtual void SendUpdateBoxList() = 0;
    // SecretMask.cpp knows both passwords by operation name and position, 0 and 1. Renaming the
    // method or moving its parameters means changing that table too.
    virtual void SendModifyPassword(const std::string& oldPassword, const std::string& newPassword) = 0;
    virtual void SendModifyNickname(const std::string& nickname) = 0;
    virtual void SendModifyProfile(const PropertyData& changes) = 0;
    virtual void SendEquipSlotEquip(uint32_t slotId, uint32_t itemId) = 0;
    virtual void SendEquipSlotUnwield(uint32_t slotId) = 0;
    virtual void SendCheckBankPassInit(uint32_t userId) = 0;
    virtual void SendLoginBank(const std::string& password, int verifyType) = 0;
    virtual void SendDepositWealth(int64_t amount) = 0;
    // Only argument 0, the password, is listed as secret; the amount and verifyType are not.
    virtual void SendWithdrawWealth(const std::string& password, int64_t amount, int verifyType) = 0;
    virtual void SendModifyBankPass(const std::string& oldPassword, const std::string& newPassword) = 0;
    virtual void SendBuyMallItem(uint32_t mallId, uint32_t count, int currencyFlag) = 0;
    virtual void SendBuyItemPacket(uint32_t itemId, uint32_t count, bool flag) = 0;
    virtual void SendSearchUser(const std::string& text, int kind) = 0;
    virtual void SendAddFriend(uint32_t userId, const std::string& text) = 0; // optional
    virtual void SendAddFriendAnswer(uint32_t userId, int result) = 0;
    virtual void SendAddRemoveContactUser(uint32_t userId, bool remove) = 0;
    virtual void SendSpeakOverAll(const std::string& text) = 0;
    // The password is argument 3 counted from zero (contactId 0, roomId 1, tableId 2), which is
    // the index the secret table holds.
    virtual void SendInviteContactPlay(uint32_t contactId, uint32_t roomId, uint32_t tableId,
                                       const std::string& password, uint32_t boxId) = 0; // optional
};

} // namespace host
