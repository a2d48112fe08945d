/*
 * Answers lobby requests from a small in-memory model of passwords, items, wealth, bank and
 * contacts. A Send method first offers the request to the host through scripted and does nothing
 * more if that returns true. Room, contact, search and friend requests then go to the controller's
 * lobbyLink when there is one. Otherwise the method checks the request, changes the shared user
 * object or the bank fields, and posts events, with state updates ahead of the result code. Wealth
 * belongs to the user object while the bank balance and password live here, so transfers touch
 * both.
 */
#include "host/fake/FakePlazaSession.h"

#include "host/fake/Host.h"
#include "host/MD5String.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"

namespace host {
namespace {
constexpr std::string_view kObject = "PlazaSession";
constexpr uint32_t kHornItem = 2;
constexpr uint32_t kRenameCard = 27;
// Compared with size(), which counts bytes: 24 ASCII letters fit, but just 8 characters that take
// three bytes each in UTF-8.
constexpr size_t kMaxNicknameBytes = 24;
} // namespace

// On true the caller must neither change state nor post its own events, or the request would be
// answered twice.
bool FakePlazaSession::scripted(std::string_view operation, HostArgs args)
{
    return host().answeredElsewhere(kObject, operation, std::move(args), this);
}

// The event carries no field list, so the set has to be in place before posting. It replaces the
// previous set and does not add to it.
void FakePlazaSession::userUpdated(std::set<int> fields)
{
    host().myself().updatedFields = std::move(fields);
    post(PlazaSessionEvent::EVENT_USER_UPDATE, {0});
}

int FakePlazaSession::GetServerProtoVer() const
{
    // protoVer is the fallback, so a test can either set the field or script an answer.
    return static_cast<int>(host().answer(kObject, "GetServerProtoVer", {}, protoVer).toInt());
}

int FakePlazaSession::GetNetworkLag() const
{
    return static_cast<int>(host().answer(kObject, "GetNetworkLag", {}, networkLag).toInt());
}

void FakePlazaSession::SendQueryRoomsInfo(const std::vector<uint32_t>& roomIds)
{
    HostValue::List ids(roomIds.begin(), roomIds.end());
    if (scripted("SendQueryRoomsInfo", {HostValue(ids)}))
        return;
    // With a link the answer is left to it, and posting the default events as well would report
    // the query twice.
    if (auto& link = host().plazaController().lobbyLink) {
        link->onQueryRooms(roomIds);
        return;
    }
    // The default changes no room and ignores the ids; it announces the update first and then the
    // end of the query.
    post(PlazaSessionEvent::EVENT_ROOM_INFO_UPDATED, {});
    post(PlazaSessionEvent::EVENT_QUERY_ROOMS_INFO, {});
}

void FakePlazaSession::SendQueryContacts()
{
    if (scripted("SendQueryContacts", {}))
        return;
    // The default reports the contact list as it stands; with a link, no event is posted here.
    if (auto& link = host().plazaController().lobbyLink)
        link->onQueryContacts();
    else
        post(PlazaSessionEvent::EVENT_CONTACT_USER_UPDATE, {});
}

// The result is ignored because there is no default behaviour: without a scripted answer nothing
// is posted.
void FakePlazaSession::SendQuestShareWechat(uint32_t questId) { scripted("SendQuestShareWechat", {questId}); }

void FakePlazaSession::SendSysSync()
{
    // Uses the host's clock, the same source that stamps new private tables.
    if (!scripted("SendSysSync", {}))
        post(PlazaSessionEvent::EVENT_SERVER_TIME, {host().now()});
}

void FakePlazaSession::SendUpdateBoxList()
{
    if (scripted("SendUpdateBoxList", {}))
        return;
    // Posts one event per table, so a user without tables gets no event at all.
    for (const auto& [code, box] : host().myself().gameBoxes)
        post(PlazaSessionEvent::EVENT_UPDATE_GAMEBOXINFO, {box, true});
}

void FakePlazaSession::SendModifyPassword(const std::string& oldPassword, const std::string& newPassword)
{
    if (scripted("SendModifyPassword", {oldPassword, newPassword}))
        return;
    auto& me = host().myself();
    // The starting code is the result when neither branch below applies, that is, when the old
    // password does not match.
    int code = UserDefine::MODIFY_PWD_ERR_INCORRECT;
    // Tested before the old password, so an empty new password gives FAILED even if the old one is
    // wrong.
    if (newPassword.empty()) {
        code = UserDefine::MODIFY_PWD_ERR_FAILED;
    } else if (MD5String(oldPassword) == me.passwd) {
        // The user object holds digests while the arguments are plain text, so both sides are
        // hashed. The new digest is also registered as a secret.
        me.passwd = MD5String(newPassword);
        host().rememberSecret(me.passwd);
        code = UserDefine::MODIFY_PWD_ERR_SUCCESS;
    }
    post(PlazaSessionEvent::EVENT_MODIFY_PASSWORD, {code});
}

void FakePlazaSession::SendModifyNickname(const std::string& nickname)
{
    if (scripted("SendModifyNickname", {nickname}))
        return;
    auto& me = host().myself();
    int code = UserDefine::MODIFY_NICKNAME_ERR_SUCCESS;
    auto card = me.GetItemByID(kRenameCard);
    // The first failing test decides the code: a 25-byte name with no forbidden character gives
    // TOO_LONG even when the user has no rename card.
    if (nickname.empty())
        code = UserDefine::MODIFY_NICKNAME_ERR_FAILED;
    else if (nickname.find_first_of(" \t\r\n'\"<>&") != std::string::npos)
        code = UserDefine::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR;
    else if (nickname.size() > kMaxNicknameBytes)
        code = UserDefine::MODIFY_NICKNAME_ERR_TOO_LONG;
    else if (!card || card->count == 0)
        code = UserDefine::MODIFY_NICKNAME_ERR_NO_ITEM;
    // Success implies that the card exists and its count is above zero, which the decrement relies
    // on. Refused names use up no card.
    if (code == UserDefine::MODIFY_NICKNAME_ERR_SUCCESS) {
        --card->count;
        me.nickname = nickname;
        userUpdated({UpdateDefine::USER_FIELD_NICKNAME});
    }
    post(PlazaSessionEvent::EVENT_MODIFY_NICKNAME, {code});
}

void FakePlazaSession::SendModifyProfile(const PropertyData& changes)
{
    // The changes are copied into a shared object because the caller's reference need not outlive
    // this call.
    if (scripted("SendModifyProfile", {std::make_shared<PropertyData>(changes)}))
        return;
    auto& me = host().myself();
    std::set<int> fields;
    if (changes.HasProperty(UserAttr::USER_ATTR_GENDER)) {
        me.gender = static_cast<int32_t>(changes.GetPropertyUint32(UserAttr::USER_ATTR_GENDER));
        fields.insert(UpdateDefine::USER_FIELD_GENDER);
    }
    if (changes.HasProperty(UserAttr::USER_ATTR_FACEID)) {
        me.faceId = static_cast<int32_t>(changes.GetPropertyUint32(UserAttr::USER_ATTR_FACEID));
        // Choosing a numbered face drops the custom one, so the two are not set together after
        // this request.
        me.customFace.clear();
        fields.insert(UpdateDefine::USER_FIELD_FACE_ID);
    }
    // Posted even if neither property was present, then with an empty field set. There is no
    // separate result event.
    userUpdated(std::move(fields));
}

void FakePlazaSession::SendEquipSlotEquip(uint32_t slotId, uint32_t itemId)
{
    if (scripted("SendEquipSlotEquip", {slotId, itemId}))
        return;
    auto& me = host().myself();
    auto item = me.GetItemByID(itemId);
    // 0 means success and 1 refusal. The item must be owned with a count above zero, and slot 0 is
    // refused because an equipSlotId of 0 marks an item as not equipped.
    int code = item && item->count > 0 && slotId != 0 ? 0 : 1;
    if (code == 0) {
        // Empties the slot first so that it holds one item. An item has a single slot number, so
        // moving it from slot 1 to slot 2 also frees slot 1.
        for (auto& [id, other] : me.items)
            if (other->equipSlotId == slotId)
                other->equipSlotId = 0;
        item->equipSlotId = slotId;
    }
    post(PlazaSessionEvent::EVENT_EQUIP_SLOT_EQUIP, {code});
}

void FakePlazaSession::SendEquipSlotUnwield(uint32_t slotId)
{
    if (scripted("SendEquipSlotUnwield", {slotId}))
        return;
    for (auto& [id, item] : host().myself().items)
        if (item->equipSlotId == slotId)
            item->equipSlotId = 0;
    // Reports success even if the slot was already empty.
    post(PlazaSessionEvent::EVENT_EQUIP_SLOT_UNWIELD, {0});
}

void FakePlazaSession::SendCheckBankPassInit(uint32_t userId)
{
    // Answers whether a bank password is set up; the user id matters to a script alone.
    if (!scripted("SendCheckBankPassInit", {userId}))
        post(PlazaSessionEvent::EVENT_CHECK_BANK_PASS_INIT, {!bankPassword.empty()});
}

void FakePlazaSession::SendLoginBank(const std::string& password, int verifyType)
{
    // Registered before the request is offered to the host, since a correctly typed password is
    // this same text.
    host().rememberSecret(bankPassword);
    if (scripted("SendLoginBank", {password, verifyType}))
        return;
    int code = UserDefine::LOGIN_BANK_ERR_SUCCESS;
    if (bankPassword.empty())
        code = UserDefine::LOGIN_BANK_ERR_BANKPASS_UNINIT;
    else if (verifyType != UserDefine::BANK_VERIFY_TYPE_PWD)
        code = UserDefine::LOGIN_BANK_ERR_FAILED;
    else if (password != bankPassword)
        code = UserDefine::LOGIN_BANK_ERR_PASSWORD_WRONG;
    // Once true it stays true here: a later wrong password gets its error code but does not end
    // the session.
    bankSession = bankSession || code == UserDefine::LOGIN_BANK_ERR_SUCCESS;
    // The balance is disclosed on success and reported as 0 otherwise. The test against 0, here
    // and in the methods below, relies on the success codes being 0.
    post(PlazaSessionEvent::EVENT_LOGIN_BANK, {code, code == 0 ? bankBalance : int64_t{0}});
}

// Needs neither a bank password nor a bank session. With wealth 100, depositing 30 leaves 70 and
// adds 30 to the bank; depositing 101 is refused and changes nothing.
void FakePlazaSession::SendDepositWealth(int64_t amount)
{
    if (scripted("SendDepositWealth", {amount}))
        return;
    auto& me = host().myself();
    int code = UserDefine::DEPOSIT_WEALTH_ERR_SUCCESS;
    if (amount <= 0)
        code = UserDefine::DEPOSIT_WEALTH_ERR_FAILED;
    else if (amount > me.wealth)
        code = UserDefine::DEPOSIT_WEALTH_ERR_NOTENOUGH;
    if (code == 0) {
        me.wealth -= amount;
        bankBalance += amount;
        // The wealth update and the new balance go out before the result code, so listeners get
        // the figures first.
        userUpdated({UpdateDefine::USER_FIELD_WEALTH});
        post(PlazaSessionEvent::EVENT_USER_GET_BANK_WEALTH, {bankBalance});
    }
    post(PlazaSessionEvent::EVENT_DEPOSIT_WEALTH, {code});
}

void FakePlazaSession::SendWithdrawWealth(const std::string& password, int64_t amount, int verifyType)
{
    host().rememberSecret(bankPassword);
    if (scripted("SendWithdrawWealth", {password, amount, verifyType}))
        return;
    auto& me = host().myself();
    int code = UserDefine::WITHDRAW_WEALTH_ERR_SUCCESS;
    if (bankPassword.empty())
        code = UserDefine::WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT;
    else if (password != bankPassword && !(password.empty() && bankSession))
        code = UserDefine::WITHDRAW_WEALTH_ERR_PASSWORD_WRONG;
    else if (amount <= 0)
        code = UserDefine::WITHDRAW_WEALTH_ERR_FAILED;
    else if (amount > bankBalance)
        code = UserDefine::WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH;
    if (code == 0) {
        bankBalance -= amount;
        me.wealth += amount;
        userUpdated({UpdateDefine::USER_FIELD_WEALTH});
        post(PlazaSessionEvent::EVENT_USER_GET_BANK_WEALTH, {bankBalance});
    }
    post(PlazaSessionEvent::EVENT_WITHDRAW_WEALTH, {code});
}

void FakePlazaSession::SendModifyBankPass(const std::string& oldPassword, const std::string& newPassword)
{
    host().rememberSecret(bankPassword);
    if (scripted("SendModifyBankPass", {oldPassword, newPassword}))
        return;
    int code = UserDefine::MODIFY_BANK_PWD_ERR_SUCCESS;
    // This request changes an existing bank password and cannot set up the first one: with none
    // set the answer is UNINIT whatever was typed.
    if (bankPassword.empty())
        code = UserDefine::MODIFY_BANK_PWD_ERR_UNINIT;
    else if (oldPassword != bankPassword)
        code = UserDefine::MODIFY_BANK_PWD_ERR_INCORRECT;
    else if (newPassword.empty())
        code = UserDefine::MODIFY_BANK_PWD_ERR_FAILED;
    if (code == 0)
        bankPassword = newPassword;
    post(PlazaSessionEvent::EVENT_MODIFY_BANK_PASS, {code});
}

void FakePlazaSession::SendBuyMallItem(uint32_t mallId, uint32_t count, int currencyFlag)
{
    if (scripted("SendBuyMallItem", {mallId, count, currencyFlag}))
        return;
    auto& me = host().myself();
    std::shared_ptr<ItemPrototype> proto;
    // Mall id 0 matches nothing, so prototypes carrying 0 cannot be bought this way. If several
    // share an id, the last one in map order is used.
    for (const auto& [id, p] : host().objectMgr().itemPrototypes)
        if (p->mallid == mallId && mallId != 0)
            proto = p;
    int code = BuyItemResult::BUY_ITEM_ERR_SUCCESS;
    int64_t cost = 0;
    if (!proto || count == 0) {
        code = BuyItemResult::BUY_ITEM_ERR_CANT_FIND;
    } else if (currencyFlag == 0) {
        cost = proto->zcPrice * count;
        if (cost > me.gold)
            code = BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_ZC;
    } else {
        cost = proto->price * count;
        // A price of zero or less means not for sale for wealth. The cost test follows: 3 items at
        // 200 cost 600 and are refused with wealth 500.
        if (proto->price <= 0)
            code = BuyItemResult::BUY_ITEM_ERR_DENYED;
        else if (cost > me.wealth)
            code = BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH;
    }
    // The conditional below selects the balance itself, not a copy, so the subtraction changes the
    // user's gold or wealth. It must test the same flag as the pricing above.
    if (code == 0) {
        (currencyFlag == 0 ? me.gold : me.wealth) -= cost;
        me.addItem(proto->itemId, count);
        userUpdated({currencyFlag == 0 ? UpdateDefine::USER_FIELD_GOLD : UpdateDefine::USER_FIELD_WEALTH});
    }
    post(PlazaSessionEvent::EVENT_BUY_MALL, {code});
}

void FakePlazaSession::SendBuyItemPacket(uint32_t itemId, uint32_t count, bool flag)
{
    if (scripted("SendBuyItemPacket", {itemId, count, flag}))
        return;
    // The argument is evaluated before post runs, so the wealth and item events from buyItem
    // precede the result code.
    post(PlazaSessionEvent::EVENT_BUY_ITEM, {buyItem(itemId, count)});
}

// Returns the code and posts no result event, which leaves a direct caller to report the outcome.
// A refused purchase changes nothing.
int FakePlazaSession::buyItem(uint32_t itemId, uint32_t count)
{
    auto& me = host().myself();
    auto proto = host().objectMgr().FindItemPrototype(itemId);
    int code = BuyItemResult::BUY_ITEM_ERR_SUCCESS;
    // The cost is 0 for an unknown item just to avoid reading a null prototype; the first test
    // below refuses that case anyway.
    int64_t cost = proto ? proto->price * count : 0;
    if (!proto || count == 0)
        code = BuyItemResult::BUY_ITEM_ERR_CANT_FIND;
    else if (proto->price <= 0)
        code = BuyItemResult::BUY_ITEM_ERR_DENYED;
    else if (cost > me.wealth)
        code = BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH;
    if (code == 0) {
        me.wealth -= cost;
        me.addItem(itemId, count);
        userUpdated({UpdateDefine::USER_FIELD_WEALTH});
        post(PlazaSessionEvent::EVENT_ITEM_UPDATE, {itemId});
    }
    return code;
}

void FakePlazaSession::SendSearchUser(const std::string& text, int kind)
{
    if (scripted("SendSearchUser", {text, kind}))
        return;
    if (auto& link = host().plazaController().lobbyLink) {
        link->onSearchUser(text, kind);
        return;
    }
    HostValue::List found;
    for (const auto& user : searchableUsers) {
        // Compares whole texts, ids included, so part of a nickname finds nobody. An unknown kind
        // matches no user.
        bool match = (kind == UserDefine::SEARCH_TEXT_TYPE_USER_ID && user["userId"].toText() == text) ||
                     (kind == UserDefine::SEARCH_TEXT_TYPE_NICKNAME && user["name"].toText() == text) ||
                     (kind == UserDefine::SEARCH_TEXT_TYPE_MOBILE && user["mobile"].toText() == text);
        // Empty text is ruled out here because it would equal an empty field. The result leaves
        // out the mobile number, even for a search by mobile. With no match an empty list is still
        // posted.
        if (match && !text.empty())
            found.push_back(HostValue::fields({{"userId", user["userId"]},
                                               {"name", user["name"]},
                                               {"faceId", user["faceId"]},
                                               {"customFaceId", user["customFaceId"]},
                                               {"gender", user["gender"]}}));
    }
    post(PlazaSessionEvent::EVENT_USER_SEARCH_USER, {HostValue(found)});
}

void FakePlazaSession::SendAddFriend(uint32_t userId, const std::string& text)
{
    if (scripted("SendAddFriend", {userId, text}))
        return;
    // Without a link the request changes no contacts and posts nothing.
    if (auto& link = host().plazaController().lobbyLink)
        link->onAddFriend(userId, text);
}

void FakePlazaSession::SendAddFriendAnswer(uint32_t userId, int result)
{
    if (scripted("SendAddFriendAnswer", {userId, result}))
        return;
    // The answer goes to the link unchanged; contacts are not edited here.
    if (auto& link = host().plazaController().lobbyLink)
        link->onAddFriendAnswer(userId, result);
}

void FakePlazaSession::SendAddRemoveContactUser(uint32_t userId, bool remove)
{
    if (scripted("SendAddRemoveContactUser", {userId, remove}))
        return;
    // Adding has no default effect. Removing an id that is not a contact erases nothing but still
    // posts the event.
    if (remove) {
        host().myself().contacts.erase(userId);
        post(PlazaSessionEvent::EVENT_CONTACT_USER_REMOVE, {});
    }
}

void FakePlazaSession::SendSpeakOverAll(const std::string& text)
{
    if (scripted("SendSpeakOverAll", {text}))
        return;
    auto& me = host().myself();
    auto horn = me.GetItemByID(kHornItem);
    // A missing horn or empty text ends the request without an event. The count test also keeps
    // the decrement from going below zero.
    if (!horn || horn->count == 0 || text.empty())
        return;
    --horn->count;
    post(PlazaSessionEvent::EVENT_ITEM_UPDATE, {kHornItem});
    // The message is put together from the sender's nickname, so "Lucky" saying "hi" is shown as
    // "Lucky: hi".
    post(PlazaSessionEvent::EVENT_PLAZA_MESSAGE,
         {GameDefine::MSG_TYPE_ITEM_USE, GameDefine::MSG_FLAG_SHOW_SCROLLER, me.nickname + ": " + text});
}

void FakePlazaSession::SendInviteContactPlay(uint32_t contactId, uint32_t roomId, uint32_t tableId,
                                             const std::string& password, uint32_t boxId)
{
    // Reported for scripts to answer; by default no invitation event follows.
    scripted("SendInviteContactPlay", {contactId, roomId, tableId, password, boxId});
}

} // namespace host
