// The stand-in's lobby session: records every request and answers through the queue with the
// codes of a small economy and contact model, unless a test scripts the answer.
#pragma once

#include "host/fake/Host.h"
#include "host/HostValue.h"
#include "host/PlazaSession.h"

#include <set>
#include <string>
#include <vector>

namespace host {

class FakePlazaSession final : public PlazaSession {
public:
    explicit FakePlazaSession(Host& host) : PlazaSession(host) {}

    int GetServerProtoVer() const override;
    int GetNetworkLag() const override;
    void SendQueryRoomsInfo(const std::vector<uint32_t>& roomIds) override;
    void SendQueryContacts() override;
    void SendQuestShareWechat(uint32_t questId) override;
    void SendSysSync() override;
    void SendUpdateBoxList() override;
    void SendModifyPassword(const std::string& oldPassword, const std::string& newPassword) override;
    void SendModifyNickname(const std::string& nickname) override;
    void SendModifyProfile(const PropertyData& changes) override;
    void SendEquipSlotEquip(uint32_t slotId, uint32_t itemId) override;
    void SendEquipSlotUnwield(uint32_t slotId) override;
    void SendCheckBankPassInit(uint32_t userId) override;
    void SendLoginBank(const std::string& password, int verifyType) override;
    void SendDepositWealth(int64_t amount) override;
    void SendWithdrawWealth(const std::string& password, int64_t amount, int verifyType) override;
    void SendModifyBankPass(const std::string& oldPassword, const std::string& newPassword) override;
    void SendBuyMallItem(uint32_t mallId, uint32_t count, int currencyFlag) override;
    void SendBuyItemPacket(uint32_t itemId, uint32_t count, bool flag) override;
    void SendSearchUser(const std::string& text, int kind) override;
    void SendAddFriend(uint32_t userId, const std::string& text) override;
    void SendAddFriendAnswer(uint32_t userId, int result) override;
    void SendAddRemoveContactUser(uint32_t userId, bool remove) override;
    void SendSpeakOverAll(const std::string& text) override;
    void SendInviteContactPlay(uint32_t contactId, uint32_t roomId, uint32_t tableId, const std::string& password,
                               uint32_t boxId) override;

    // --- stand-in side ---
    int protoVer = 269;
    int networkLag = 0;
    // The bank: its password (empty = not set up) and balance.
    std::string bankPassword;
    int64_t bankBalance = 0;
    // A bank login succeeded in this lobby session: a withdrawal may then come without the
    // password. A new lobby login ends it.
    bool bankSession = false;
    // Users SendSearchUser can find: records {userId, name, faceId, customFaceId, gender, mobile}.
    std::vector<HostValue> searchableUsers;
    // Buys items with the user's wealth at the prototype's price; a BuyItemResult code.
    int buyItem(uint32_t itemId, uint32_t count);

private:
    // The stand-in that made this object.
    Host& host() const { return static_cast<Host&>(EventSource::host()); }
    // Records the call; true when a scripted answer replaced the default.
    bool scripted(std::string_view operation, HostArgs args);
    // Marks the changed fields of the user and tells the listeners.
    void userUpdated(std::set<int> fields);
};

} // namespace host
