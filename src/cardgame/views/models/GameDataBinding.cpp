// Binding the store's handlers by name: each source's name table gives {event id, handler name}
// pairs, the store's handler table gives the handler of each name.
#include "cardgame/views/models/GameData.h"

#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/models/GameRegs.h"

#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/RoomSession.h"

namespace TrelMoor {

// A handler as each kind of source calls it. Room sessions and frames pass host values; a hall
// handler is typed by the one hall event it hears, so it binds only to that event's id.
struct GameData::Handler {
    using HostMethod = void (GameData::*)(const host::HostArgs&);
    using HallBind = std::function<bool(GameData&, int id)>;

    HostMethod host = nullptr;
    HallBind hall;
};

template <int Id, class... Args>
struct HallBinder {
    using Method = void (GameData::*)(const Args&...);

    static GameData::Handler::HallBind make(hall::HallEvent<Id, Args...> event, Method method)
    {
        return [event, method](GameData& self, int id) {
            if (id != Id)
                return false;
            hall::theHallEventMgr().registerUiHandler(event, self._hallOwner,
                                                       [&self, method](const Args&... values) { (self.*method)(values...); });
            return true;
        };
    }
};

namespace {
template <int Id, class... Args>
GameData::Handler::HallBind onHall(hall::HallEvent<Id, Args...> event, typename HallBinder<Id, Args...>::Method method)
{
    return HallBinder<Id, Args...>::make(event, method);
}
} // namespace

const std::map<std::string_view, GameData::Handler, std::less<>>& GameData::handlerTable()
{
    namespace E = hall::HallEventType;
    using G = GameData;
    using HostMethod = Handler::HostMethod;
    static const std::map<std::string_view, Handler, std::less<>> table{
        // room session
        {"handleUserSitdown", {&G::handleUserSitdown, {}}},
        {"handleUpdateQuestProgress", {&G::handleUpdateQuestProgress, {}}},
        {"handleUserNotifyMsg", {&G::handleUserNotifyMsg, {}}},
        {"handleUserItemTotalCostResult", {&G::handleUserItemTotalCostResult, {}}},
        {"handleUserItemBuyResult", {&G::handleUserItemBuyResult, {}}},
        {"handleUserStatusUpdated", {&G::handleUserStatusUpdated, {}}},
        {"handleMatchResult", {&G::handleMatchResult, {}}},
        {"handleMatchInstanceUpdated", {&G::handleMatchInstanceUpdated, {}}},
        {"handleMatchLoseScoreUpdate", {&G::handleMatchLoseScoreUpdate, {}}},
        {"handleUserMatchTable", {&G::handleUserMatchTable, {}}},
        {"handleUserCancelMatchTable", {&G::handleUserCancelMatchTable, {}}},
        {"handleMatchUserCountUpdate", {&G::handleMatchUserCountUpdate, {}}},
        {"handleMatchTableAgain", {&G::handleMatchTableAgain, {}}},
        {"handleDissmisBox", {&G::handleDissmisBox, {}}},
        {"handleJoinBox", {&G::handleJoinBox, {}}},
        {"handleAchProgress", {&G::handleAchProgress, {}}},
        {"handleRoomMsg", {static_cast<HostMethod>(&G::handleRoomMsg), onHall(E::EVENT_ROOM_MSG, &G::handleRoomMsg)}},
        {"handleUserUpdate", {&G::handleUserUpdate, {}}},
        {"handleSignMatch", {&G::handleSignMatch, {}}},
        {"handleQuitMatch", {&G::handleQuitMatch, {}}},
        {"handleMatchEnded", {&G::handleMatchEnded, {}}},
        {"handleMatchStatus", {&G::handleMatchStatus, {}}},
        // game frame
        {"handleFrameInitComplete", {&G::handleFrameInitComplete, {}}},
        {"handleUserCome", {&G::handleUserCome, {}}},
        {"handleUserSit", {&G::handleUserSit, {}}},
        {"handleUserReady", {&G::handleUserReady, {}}},
        {"handleUserLeft", {&G::handleUserLeft, {}}},
        {"handleUserChat", {&G::handleUserChat, {}}},
        {"handleUserOffLine", {&G::handleUserOffLine, {}}},
        {"handleUserReconnnected", {&G::handleUserReconnnected, {}}},
        {"handleGameDismiss", {&G::handleGameDismiss, {}}},
        {"handleStandUpReq", {&G::handleStandUpReq, {}}},
        {"handleStandUpAns", {&G::handleStandUpAns, {}}},
        {"handleSafeStandUp", {&G::handleSafeStandUp, {}}},
        {"handleKickedBySystem", {&G::handleKickedBySystem, {}}},
        {"handleKickedByMaster", {&G::handleKickedByMaster, {}}},
        {"handleKickedByUser", {&G::handleKickedByUser, {}}},
        {"handleReset", {&G::handleReset, {}}},
        {"handleReInit", {&G::handleReInit, {}}},
        {"handleInteractiveItem", {&G::handleInteractiveItem, {}}},
        {"handleInteractiveItem2", {&G::handleInteractiveItem2, {}}},
        {"handleSysMsg", {&G::handleSysMsg, {}}},
        {"handleSeatExchangeReq", {&G::handleSeatExchangeReq, {}}},
        {"handleSeatExchangeAns", {&G::handleSeatExchangeAns, {}}},
        {"handleBuyItem", {&G::handleBuyItem, {}}},
        {"handleUseItem", {&G::handleUseItem, {}}},
        // hall
        {"handleRoomUserUpdate", {nullptr, onHall(E::EVENT_ROOM_USER_UPDATE, &G::handleRoomUserUpdate)}},
        {"handleRoomSignMatch", {nullptr, onHall(E::EVENT_ROOM_SIGN_MATCH, &G::handleRoomSignMatch)}},
        {"handleRoomQuitMatch", {nullptr, onHall(E::EVENT_ROOM_QUIT_MATCH, &G::handleRoomQuitMatch)}},
        {"handleRoomMatchStatus", {nullptr, onHall(E::EVENT_ROOM_MATCH_STATUS, &G::handleRoomMatchStatus)}},
        {"handleRoomMatchEnded", {nullptr, onHall(E::EVENT_ROOM_MATCH_ENDED, &G::handleRoomMatchEnded)}},
        {"handleTask", {nullptr, onHall(E::EVENT_TASK, &G::handleTask)}},
        {"handleTaskOneKeyCollection", {nullptr, onHall(E::EVENT_TASK_ONE_KEY_COLLECTION, &G::handleTaskOneKeyCollection)}},
        {"handleLotteryCount", {nullptr, onHall(E::EVENT_USER_LOGIN_INFO, &G::handleLotteryCount)}},
        {"handleLotteryMessage", {nullptr, onHall(E::EVENT_LOTTERY_BTN_CLICK, &G::handleLotteryMessage)}},
        {"handleContactUserUpdate", {nullptr, onHall(E::EVENT_CONTACT_USER_UPDATE, &G::handleContactUserUpdate)}},
        {"handleContactUserRemove", {nullptr, onHall(E::EVENT_CONTACT_USER_REMOVE, &G::handleContactUserRemove)}},
        {"handleAchItemInfo", {nullptr, onHall(E::EVENT_ACHIEVEMENT_ITEM_INFO, &G::handleAchItemInfo)}},
        {"handleGameRecharge", {nullptr, onHall(E::EVENT_GAME_RECHARGED_CALL_BACK, &G::handleGameRecharge)}},
    };
    return table;
}

std::vector<std::string_view> GameData::handlerNames()
{
    std::vector<std::string_view> names;
    for (const auto& [name, handler] : handlerTable())
        names.push_back(name);
    return names;
}

void GameData::registerScriptHandler()
{
    // Whatever is still bound goes first: sources that take several subscribers would
    // otherwise deliver each event twice.
    unregisterScriptHandler();
    if (_roomSession)
        bind(Source::RoomSession, GameRegs::RegRoomSession(_isMatch, _roomSession->EventType()));
    if (_client)
        bind(Source::GameFrame, GameRegs::RegGameFrame(_client->EventType()));
    bind(Source::GameClient, GameRegs::RegGameClient());
    bind(Source::Hall, GameRegs::RegHall());
}

void GameData::bind(Source source, const std::vector<GameRegs::Reg>& regs)
{
    const auto& table = handlerTable();
    for (const GameRegs::Reg& reg : regs) {
        auto it = table.find(reg.handler);
        if (it == table.end() || !bindOne(source, reg.id, it->second)) {
            print(std::string(reg.handler) + " register fail, script handler is nil!");
            continue;
        }
        _scriptHandlers.of(source).push_back(reg.id);
    }
}

bool GameData::bindOne(Source source, int id, const Handler& handler)
{
    switch (source) {
    case Source::RoomSession:
    case Source::GameFrame: {
        std::shared_ptr<host::EventSource> target;
        if (source == Source::RoomSession)
            target = _roomSession;
        else
            target = _client;
        if (!target || !handler.host)
            return false;
        auto method = handler.host;
        if (!target->RegisterScriptHandler(id, [this, method](const host::HostArgs& args) { (this->*method)(args); }))
            return false;
        _unbind.push_back([weak = std::weak_ptr<host::EventSource>(target), id] {
            if (auto t = weak.lock())
                t->UnregisterScriptHandler(id);
        });
        return true;
    }
    case Source::GameClient:
        return false;
    case Source::Hall:
        if (!handler.hall || !handler.hall(*this, id))
            return false;
        _unbind.push_back([this, id] { hall::theHallEventMgr().removeUiHandler(_hallOwner, id); });
        return true;
    }
    return false;
}

void GameData::unregisterScriptHandler()
{
    auto unbind = std::exchange(_unbind, {});
    for (auto& end : unbind)
        end();
    _scriptHandlers = {};
}

} // namespace TrelMoor
