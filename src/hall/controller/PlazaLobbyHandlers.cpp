// The lobby session's handlers that act before (or instead of) their hall UI event.
#include "hall/controller/PlazaHandlers.h"

#include <limits>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/common/ToastService.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace E = HallEventType;

namespace {

// Narrows a 64-bit id to the 32 bits the host's lookups take. A negative id or one above
// 4294967295 gives none instead of wrapping: cast blindly, 4294967297 would become 1 and name
// another object.
std::optional<uint32_t> hostId(int64_t id)
{
    if (id < 0 || id > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    return static_cast<uint32_t>(id);
}

// An id outside the host's range gives a null room without asking the object manager, so callers
// need one null test only.
std::shared_ptr<host::RoomInfo> roomOf(int64_t roomId)
{
    const auto id = hostId(roomId);
    return id ? host::theObjectMgr().GetRoom(*id) : nullptr;
}

// Does nothing for a null node or when no scene is running, so callers can pass a screen lookup's
// result unchecked.
void addToRunningScene(const std::shared_ptr<engine::Node>& node)
{
    auto scene = engine::Director::instance().getRunningScene();
    if (node && scene)
        scene->addChild(node);
}

} // namespace

void PlazaHandlers::onLoginSuccess()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_LOGIN_SUCCESS), "plaza", 0);
    // The order matters: the store is emptied and the message timer stopped before the
    // configuration is loaded, and the pop-up handlers are removed before they are registered, so
    // a second login does not leave two sets. The UI event goes last, when its listeners can read
    // the new state.
    theHallDataMgr().clean();
    theTmClientLogic().stopPlazaSysMsgTimer();
    m_hub.cleanAllPopUpHandler();
    m_hub.registerPopUpHandler();
    theHallConfigMgr().loadUserConfigValue();
    theHallConfigMgr().loadConfig();
    m_hub.sendUiHandler(E::EVENT_LOGIN_SUCCESS);
}

void PlazaHandlers::onPlazaInitFinished()
{
    auto& store = theHallDataMgr();
    const auto behave = host::theConfigMgr().GetUInt32Config(static_cast<int>(ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE));
    // Once per run: the flag survives the store's clean at each login.
    if (behave != static_cast<uint32_t>(UIBehaveType::UI_BEHAVE_DEFAULT) && !store.autoEnterGameBox) {
        store.autoEnterGameBox = true;
        host::theAppDelegateBase().addNewScheme();
    }
    // Both requests go out at each call, whatever the once-per-run branch above did.
    theTmApiRequest().requestGetReliefWealthInfo();
    host::thePlazaSession().SendQueryContacts();
    m_hub.sendUiHandler(E::EVENT_PLAZA_INIT_FINISHED);
}

void PlazaHandlers::onReceiveGameTreeBefore()
{
    // Emptied before the event, so that no listener still reads the old tree.
    theHallDataMgr().cleanTree();
    m_hub.sendUiHandler(E::EVENT_RECEIVE_GAME_TREE_BEFORE);
}

void PlazaHandlers::onLoginBank(int code, int64_t balance)
{
    namespace U = host::UserDefine;
    // The waiting layer is closed and the balance stored for every result code; only then do the
    // codes part. A code that neither branch handles still reaches the UI through the event at the
    // end.
    host::WaitingLayer::show(false);
    theHallDataMgr().BankWealth = balance;
    if (code == U::LOGIN_BANK_ERR_SUCCESS) {
        if (auto bank = requireHall<BankScreen>("ui.BankLayer")) {
            bank->setBankWealth(balance);
            addToRunningScene(nodeOf(bank));
        }
    } else if (code == U::LOGIN_BANK_ERR_PASSWORD_WRONG) {
        // The remembered password is wrong: forget it, then ask for it again.
        host::theMyself().SetBankPasswd("");
        host::thePlazaController().saveAccount();
        host::MessageBoxLayer::show(std::string(ClientString::STRING_BANK_PWD_ERROR), HallConstants::MSGBOX_TYPE_OK,
                                    [alive = m_owner.watch()](host::MessageBoxLayer&) {
                                        // The box may be answered after the owner is gone, hence
                                        // the watch. The result is not tested because the box
                                        // offers OK alone.
                                        if (alive.alive())
                                            addToRunningScene(nodeOf(requireHall<Screen>("ui.BankLoginLayer")));
                                    });
    }
    m_hub.sendUiHandler(E::EVENT_LOGIN_BANK, code, balance);
}

void PlazaHandlers::onUserJoinBox(const host::HostValue& first, int64_t roomId, int64_t gameId)
{
    // Entry needs both a known room and a known game app. Then there are three ways: a game whose
    // update was not checked yet starts that check and is not entered here, an up-to-date one
    // enters the room, and an outdated one opens the download dialog. The event follows in each
    // case, with the ids as they were received.
    auto room = roomOf(roomId);
    const auto game = hostId(gameId);
    auto app = game ? host::thePlazaController().getGameAppInfo(*game) : nullptr;
    if (room && app) {
        if (!app->IsAppUpdateChecked())
            host::thePlazaController().checkUpdateGame(*game);
        else if (theTmClientLogic().checkUpdateGame(gameId))
            host::theRoomController().EnterRoom(room);
        else
            openDownloadDialog(gameId);
    }
    m_hub.sendUiHandler(E::EVENT_USER_JOIN_BOX, first, roomId, gameId);
}

void PlazaHandlers::onNewLetter()
{
    // Counted whatever the message switch says.
    ++theHallDataMgr().mailCount;
    m_hub.sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
}

void PlazaHandlers::onUnreadLetterCount(int64_t first, int64_t second)
{
    // With messages switched off, neither the count nor the event goes out.
    if (!host::theConfigMgr().GetBoolConfig(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE)))
        return;
    // Replaces the running count instead of adding to it: with 2 and 3 received it becomes 5,
    // however many letters onNewLetter had counted.
    theHallDataMgr().mailCount = first + second;
    m_hub.sendUiHandler(E::EVENT_UNREAD_LETTER_COUNT);
}

void PlazaHandlers::onPlazaSysMsgs()
{
    const int64_t now = engine::Director::instance().getWallClock().unixTime();
    auto& list = theHallDataMgr().plazaSysMessage;
    // Appended: a second list in one login adds to the first.
    for (const auto& msg : host::theObjectMgr().GetPlazaSysMsgs()) {
        // Only a valid range that has passed drops a message; one whose range is not valid is
        // kept, with no time limit applied here.
        if (msg.validTimeRange.IsValid() && msg.validTimeRange.IsAfterRange(now))
            continue;
        list.push_back({msg.content, msg.repeatTimes, msg.validTimeRange, 0});
    }
    // Started after the list is filled, and also when nothing was added; onLoginSuccess stops it
    // again.
    theTmClientLogic().startPlazaSysMsgTimer();
}

void PlazaHandlers::onUserMatchRoomSigned(const host::HostValue& roomIds)
{
    auto& store = theHallDataMgr();
    for (size_t i = 0; i < roomIds.size(); ++i) {
        const int64_t roomId = roomIds.at(i).toInt();
        // Ids are written by position and the surplus is appended: with 1 stored and 3 received,
        // the first is replaced and two are added.
        if (i < store.matchRoomsSigned.size())
            store.matchRoomsSigned[i] = roomId;
        else
            store.matchRoomsSigned.push_back(roomId);
        // The room can be null here, for instance when the id does not fit the host's 32 bits.
        store.addMatchRoomDaemon(roomOf(roomId), nullptr);
    }
    // Runs after the loop so that it finds all the received ids in the store.
    store.loadMatchRoomSigned();
    m_hub.sendUiHandler(E::EVENT_USER_MATCH_ROOM_SIGNED);
}

// Sets the same balance as onLoginBank but sends no event.
void PlazaHandlers::onUserGetBankWealth(int64_t balance) { theHallDataMgr().BankWealth = balance; }

void PlazaHandlers::onQueryRoomsInfo()
{
    // Listeners hear of the answer before entry starts. When no queried node is waiting, the
    // second call does nothing.
    m_hub.sendUiHandler(E::EVENT_QUERY_ROOMS_INFO);
    theRoomController().EnterQueriedRoom();
}

void PlazaHandlers::onContactUserUpdate()
{
    m_hub.sendUiHandler(E::EVENT_CONTACT_USER_UPDATE);
    auto& pending = theHallDataMgr().verifyContacts;
    // Drops the requests of users who have become contacts. An entry whose id does not fit the
    // host's range cannot be looked up and stays.
    std::erase_if(pending, [](const auto& entry) {
        const auto id = hostId(entry.first);
        return id && host::theMyself().FindContact(*id) != nullptr;
    });
    m_hub.sendUiHandler(E::EVENT_CONTACT_USER_VERIFY_RESULT);
    // The empty optional names no single user, unlike onContactUserVerify, which passes the id of
    // the new request.
    m_hub.sendUiHandler(E::EVENT_CONTACT_USER_VERIFY, std::optional<int64_t>{});
}

void PlazaHandlers::onContactUserVerify(const host::HostValue& request)
{
    if (!request.isFields() || request.toFields().empty())
        return;
    const int64_t userId = request["userId"].toInt();
    auto& pending = theHallDataMgr().verifyContacts;
    // One request is kept per user: a repeat is ignored, without an event, until the first has
    // left the map.
    if (pending.contains(userId))
        return;
    pending.emplace(userId, request);
    m_hub.sendUiHandler(E::EVENT_CONTACT_USER_VERIFY, std::optional<int64_t>(userId));
}

void PlazaHandlers::onContactUserRemove()
{
    m_hub.sendUiHandler(E::EVENT_CONTACT_USER_REMOVE);
    showToast(ClientString::STRING_REMOVE_CONTACT_SCCUESS);
}

void PlazaHandlers::onContactUserInvitePlay(int64_t contactId, int64_t roomId, int64_t tableId,
                                            const std::string& password, const host::HostValue& boxId)
{
    const int64_t box = boxId.toInt();
    // The event goes out for every invitation; the invite layer is added only when a box id is
    // given and is not 0.
    m_hub.sendUiHandler(E::EVENT_CONTACT_USER_INVITE_PLAY, contactId, roomId, tableId, password, box);
    if (!boxId.isNone() && box != 0)
        m_hub.createGameBoxInviteLayer(contactId, roomId, tableId, password, box);
}

} // namespace hall
