// Binding the store's handlers by name: each source's name table gives {event id, handler name}
// pairs, the store's handler table gives the handler of each name.
#include "cardgame/views/models/GameData.h"

#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/models/GameRegs.h"

#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/RoomSession.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

namespace TrelMoor {

// A handler as each kind of source calls it. Room sessions and frames pass host values, which
// reach the handler decoded by its parameter types; a hall handler is typed by the one hall event
// it hears, so it binds only to that event's id.
struct GameData::Handler {
    using Host = std::function<void(GameData&, const host::HostArgs&)>;
    // Binds to the id; false when the handler hears another event.
    using Bind = std::function<bool(GameData&, int id)>;

    // An empty slot means the name cannot be bound to that kind of source: bindOne tests the slot
    // and returns false. One name may fill several slots, as handleRoomMsg does with host and
    // hall, and slots a table row leaves out stay empty.
    Host host{};
    Bind hall{};
    Bind client{};
};

namespace {
// Matches a type whose static read takes a host value and returns exactly that type. A type that
// merely inherits read from a base does not match, because that read returns the base.
template <class T>
concept ReadFromHost = requires(const host::HostValue& value) {
    { T::read(value) } -> std::same_as<T>;
};

// Lets hostArg pick out shared pointers of any element type, which a plain std::is_same_v test
// cannot do.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A host event's value at `index` as the handler's parameter type: a host object (none when it
// is of another type), a record read from it, a Boolean, an integer or an enum, a text, or the
// value as it came. A missing or mistyped value reads as the type's default.
template <class T>
T hostArg(const host::HostArgs& args, size_t index)
{
    // Only the branch that matches T is compiled, so typename T::element_type is never formed for
    // a type that lacks it. The order matters for bool: the final cast would accept it too, but
    // would read the value as an integer instead of through args.b.
    if constexpr (IsSharedPtr<T>::value)
        return args.obj<typename T::element_type>(index);
    else if constexpr (ReadFromHost<T>)
        return T::read(args[index]);
    else if constexpr (std::is_same_v<T, host::HostValue>)
        return args[index];
    else if constexpr (std::is_same_v<T, bool>)
        return args.b(index);
    else if constexpr (std::is_same_v<T, std::string>)
        return args.s(index);
    else
        return static_cast<T>(args.i(index));
}
} // namespace

// Decodes the host values once, where the event enters, into the handler's parameters.
template <class... Args>
struct HostBinder {
    using Method = void (GameData::*)(const Args&...);

    // Args is the handler's own parameter list with const and reference removed, so each value is
    // decoded to the plain type and then passed by reference.
    static GameData::Handler::Host make(Method method)
    {
        // Captures the method pointer alone. The store arrives as an argument of each call, which
        // is what lets one shared table serve any number of stores.
        return [method](GameData& self, const host::HostArgs& args) {
            call(self, method, args, std::index_sequence_for<Args...>{});
        };
    }

private:
    // The indices walk along with the types: a handler taking (const A&, const B&) is called with
    // hostArg<A>(args, 0) and hostArg<B>(args, 1). Values beyond the parameter count are not read.
    // The decoded temporaries end when the handler returns, so a handler must copy whatever it
    // keeps.
    template <size_t... I>
    static void call(GameData& self, Method method, const host::HostArgs& args, std::index_sequence<I...>)
    {
        (self.*method)(hostArg<Args>(args, I)...);
    }
};

// The event constant carries both its id and its value types, and Method is built from them. A
// handler whose parameters differ from the event's therefore fails to compile instead of
// misreading values at run time.
template <int Id, class... Args>
struct HallBinder {
    using Method = void (GameData::*)(const Args&...);

    static GameData::Handler::Bind make(hall::HallEvent<Id, Args...> event, Method method)
    {
        // The returned function runs once for each binding, not for each event. It compares the id
        // from the name table with the event's own.
        return [event, method](GameData& self, int id) {
            // A name table that pairs this handler with another event's id gets false here, before
            // anything is registered, and bind then logs the name.
            if (id != Id)
                return false;
            // The callback holds the store by reference, so the registration must not outlive the
            // store. It is filed under _hallOwner, the same key that bindOne's undo step passes to
            // removeUiHandler.
            hall::theHallEventMgr().registerUiHandler(event, self._hallOwner,
                                                       [&self, method](const Args&... values) { (self.*method)(values...); });
            return true;
        };
    }
};

// A client handler is typed by the one client event it hears.
template <int Id, class Payload>
struct ClientBinder {
    // Events whose payload type is None call a handler without parameters. Method follows this
    // flag, so such a handler must not declare a payload parameter.
    static constexpr bool carriesNothing = std::is_same_v<Payload, GameClientEvent::None>;
    using Method = std::conditional_t<carriesNothing, void (GameData::*)(), void (GameData::*)(const Payload&)>;

    static GameData::Handler::Bind make(GameEvent<Id, Payload> event, Method method)
    {
        // Works like the hall version, except that the registration goes to the client the store
        // holds at the moment of binding.
        return [event, method](GameData& self, int id) {
            // The client is checked as well as the id because the registration is made on it. A
            // store without a client binds no client events.
            if (id != Id || !self._client)
                return false;
            // The choice is made at compile time, since only one of the two callback shapes is
            // valid for a given Method.
            if constexpr (carriesNothing)
                self._client->registerGameEventHandler(event, self._hallOwner, [&self, method] { (self.*method)(); });
            else
                self._client->registerGameEventHandler(event, self._hallOwner,
                                                       [&self, method](const Payload& e) { (self.*method)(e); });
            return true;
        };
    }
};

namespace {
// Args is deduced from the handler's signature, which must take every parameter by const reference
// to match. A handler without parameters, such as handleReset, gives an empty pack and ignores the
// host's values.
template <class... Args>
GameData::Handler onHost(void (GameData::*method)(const Args&...))
{
    return {HostBinder<Args...>::make(method), {}, {}};
}

// Returns just the hall slot instead of a whole Handler, so that a row can combine it with a host
// slot. Id and Args are deduced from the event alone, and the method is then checked against them.
template <int Id, class... Args>
GameData::Handler::Bind onHall(hall::HallEvent<Id, Args...> event, typename HallBinder<Id, Args...>::Method method)
{
    return HallBinder<Id, Args...>::make(event, method);
}

// Fills the client slot only; such a name fails to bind if a host or hall name table lists it. As
// with onHall, the event fixes the types and the method has to fit them.
template <int Id, class Payload>
GameData::Handler onClient(GameEvent<Id, Payload> event, typename ClientBinder<Id, Payload>::Method method)
{
    return {{}, {}, ClientBinder<Id, Payload>::make(event, method)};
}
} // namespace

// The keys are views of string literals, which live as long as the program, and std::less<> allows
// lookup by any comparable string type without building a key.
const std::map<std::string_view, GameData::Handler, std::less<>>& GameData::handlerTable()
{
    namespace E = hall::HallEventType;
    namespace C = GameClientEvent;
    using G = GameData;
    // Built once, on the first call, and shared by all stores, since no entry holds a store. The
    // names must match those in the GameRegs tables character for character; a mismatch shows up
    // only at run time, as a log line from bind. A map keeps one row for each name, so a handler
    // heard from two sources needs two slots in one row, not two rows.
    static const std::map<std::string_view, Handler, std::less<>> table{
        // room session
        {"handleUserSitdown", onHost(&G::handleUserSitdown)},
        {"handleUpdateQuestProgress", onHost(&G::handleUpdateQuestProgress)},
        {"handleUserNotifyMsg", onHost(&G::handleUserNotifyMsg)},
        {"handleUserItemTotalCostResult", onHost(&G::handleUserItemTotalCostResult)},
        {"handleUserItemBuyResult", onHost(&G::handleUserItemBuyResult)},
        {"handleUserStatusUpdated", onHost(&G::handleUserStatusUpdated)},
        {"handleMatchResult", onHost(&G::handleMatchResult)},
        {"handleMatchInstanceUpdated", onHost(&G::handleMatchInstanceUpdated)},
        {"handleMatchLoseScoreUpdate", onHost(&G::handleMatchLoseScoreUpdate)},
        {"handleUserMatchTable", onHost(&G::handleUserMatchTable)},
        {"handleUserCancelMatchTable", onHost(&G::handleUserCancelMatchTable)},
        {"handleMatchUserCountUpdate", onHost(&G::handleMatchUserCountUpdate)},
        {"handleMatchTableAgain", onHost(&G::handleMatchTableAgain)},
        {"handleDissmisBox", onHost(&G::handleDissmisBox)},
        {"handleJoinBox", onHost(&G::handleJoinBox)},
        {"handleAchProgress", onHost(&G::handleAchProgress)},
        {"handleRoomMsg", {HostBinder<>::make(&G::handleRoomMsg), onHall(E::EVENT_ROOM_MSG, &G::handleRoomMsg), {}}},
        {"handleUserUpdate", onHost(&G::handleUserUpdate)},
        {"handleSignMatch", onHost(&G::handleSignMatch)},
        {"handleQuitMatch", onHost(&G::handleQuitMatch)},
        {"handleMatchEnded", onHost(&G::handleMatchEnded)},
        {"handleMatchStatus", onHost(&G::handleMatchStatus)},
        // game frame
        {"handleFrameInitComplete", onHost(&G::handleFrameInitComplete)},
        {"handleUserCome", onHost(&G::handleUserCome)},
        {"handleUserSit", onHost(&G::handleUserSit)},
        {"handleUserReady", onHost(&G::handleUserReady)},
        {"handleUserLeft", onHost(&G::handleUserLeft)},
        {"handleUserChat", onHost(&G::handleUserChat)},
        {"handleUserOffLine", onHost(&G::handleUserOffLine)},
        {"handleUserReconnnected", onHost(&G::handleUserReconnnected)},
        {"handleGameDismiss", onHost(&G::handleGameDismiss)},
        {"handleStandUpReq", onHost(&G::handleStandUpReq)},
        {"handleStandUpAns", onHost(&G::handleStandUpAns)},
        {"handleSafeStandUp", onHost(&G::handleSafeStandUp)},
        {"handleKickedBySystem", onHost(&G::handleKickedBySystem)},
        {"handleKickedByMaster", onHost(&G::handleKickedByMaster)},
        {"handleKickedByUser", onHost(&G::handleKickedByUser)},
        {"handleReset", onHost(&G::handleReset)},
        {"handleReInit", onHost(&G::handleReInit)},
        {"handleInteractiveItem", onHost(&G::handleInteractiveItem)},
        {"handleInteractiveItem2", onHost(&G::handleInteractiveItem2)},
        {"handleSysMsg", onHost(&G::handleSysMsg)},
        {"handleSeatExchangeReq", onHost(&G::handleSeatExchangeReq)},
        {"handleSeatExchangeAns", onHost(&G::handleSeatExchangeAns)},
        {"handleBuyItem", onHost(&G::handleBuyItem)},
        {"handleUseItem", onHost(&G::handleUseItem)},
        // game client
        {"handleSceneHead", onClient(C::GAME_EVENT_SCENE_HEAD, &G::handleSceneHead)},
        {"handleGameStart", onClient(C::GAME_EVENT_GAME_START, &G::handleGameStart)},
        {"handleGameEnd", onClient(C::GAME_EVENT_GAME_END, &G::handleGameEnd)},
        {"handleGamePause", onClient(C::GAME_EVENT_GAME_PAUSED, &G::handleGamePause)},
        {"handleGameContinue", onClient(C::GAME_EVENT_GAME_CONTINUED, &G::handleGameContinue)},
        {"handleShortMsg", onClient(C::GAME_EVENT_SHORT_MSG, &G::handleShortMsg)},
        {"handleDispatchCards", onClient(C::GAME_EVENT_DISPATCH_CARDS, &G::handleDispatchCards)},
        {"handleCallCard", onClient(C::GAME_EVENT_CALL_CARD, &G::handleCallCard)},
        {"handleBeginFanzhu", onClient(C::GAME_EVENT_BEGIN_FANZHU, &G::handleBeginFanzhu)},
        {"handleHideCards", onClient(C::GAME_EVENT_HIDE_CARDS, &G::handleHideCards)},
        {"handleTrustee", onClient(C::GAME_EVENT_TRUSTEE, &G::handleTrustee)},
        {"handleChangebankcallcard", onClient(C::GAME_EVENT_CHANGEBANKCALLCARD, &G::handleChangebankcallcard)},
        {"handleGamePlay", onClient(C::GAME_EVENT_GAME_PLAY, &G::handleGamePlay)},
        {"handleTurnEnd", onClient(C::GAME_EVENT_TURN_END, &G::handleTurnEnd)},
        {"handleThrowCardsError", onClient(C::GAME_EVENT_THROW_CARDS_ERROR, &G::handleThrowCardsError)},
        {"handleOutCardError", onClient(C::GAME_EVENT_OUT_CARD_ERROR, &G::handleOutCardError)},
        {"handleOutCard", onClient(C::GAME_EVENT_OUT_CARD, &G::handleOutCard)},
        {"handleSysCallCard", onClient(C::GAME_EVENT_SYSTEM_CALL_CARD, &G::handleSysCallCard)},
        {"handlePunishScoreChanged", onClient(C::GAME_EVENT_PUNISH_SCORE_CHANGED, &G::handlePunishScoreChanged)},
        {"handlePutHidecard", onClient(C::GAME_EVENT_PUT_HIDECARD, &G::handlePutHidecard)},
        {"handleChaodi", onClient(C::GAME_EVENT_CHAODI, &G::handleChaodi)},
        {"handleCurChaodiChair", onClient(C::GAME_EVENT_CUR_CHAODI_CHAIR, &G::handleCurChaodiChair)},
        {"handleUseTool", onClient(C::GAME_EVENT_USE_TOOL, &G::handleUseTool)},
        {"handleAllUseTool", onClient(C::GAME_EVENT_ALL_USE_TOOL, &G::handleAllUseTool)},
        {"handleMoneyBroken", onClient(C::GAME_EVENT_MONEY_BORKEN, &G::handleMoneyBroken)},
        {"handleChaodiPlayer", onClient(C::GAME_EVENT_CHAODI_PLAYER, &G::handleChaodiPlayer)},
        {"handleDoubleTimesSingle", onClient(C::GAME_EVENT_DOUBLE_TIMES_SINGLE, &G::handleDoubleTimesSingle)},
        {"handleDoubleTimesStart", onClient(C::GAME_EVENT_DOUBLE_TIMES_START, &G::handleDoubleTimesStart)},
        {"handleDoubleTimesResult", onClient(C::GAME_EVENT_DOUBLE_TIMES_RESULT, &G::handleDoubleTimesResult)},
        {"handleStartBuyDoubleCard", onClient(C::GAME_EVENT_START_BUY_DOUBLE_CARD, &G::handleStartBuyDoubleCard)},
        {"handleBuyDoubleCardResult", onClient(C::GAME_EVENT_BUY_DOUBLE_CARD_RESULT, &G::handleBuyDoubleCardResult)},
        {"handleLastPresent", onClient(C::GAME_EVENT_LAST_PRESENT, &G::handleLastPresent)},
        {"handleBaopeiInfo", onClient(C::GAME_EVENT_BAOPEI_INFO, &G::handleBaopeiInfo)},
        {"handleReturnDoubleMoney", onClient(C::GAME_EVENT_RETURN_DOUBLE_MONEY, &G::handleReturnDoubleMoney)},
        // hall
        {"handleRoomUserUpdate", {{}, onHall(E::EVENT_ROOM_USER_UPDATE, &G::handleRoomUserUpdate)}},
        {"handleRoomSignMatch", {{}, onHall(E::EVENT_ROOM_SIGN_MATCH, &G::handleRoomSignMatch)}},
        {"handleRoomQuitMatch", {{}, onHall(E::EVENT_ROOM_QUIT_MATCH, &G::handleRoomQuitMatch)}},
        {"handleRoomMatchStatus", {{}, onHall(E::EVENT_ROOM_MATCH_STATUS, &G::handleRoomMatchStatus)}},
        {"handleRoomMatchEnded", {{}, onHall(E::EVENT_ROOM_MATCH_ENDED, &G::handleRoomMatchEnded)}},
        {"handleTask", {{}, onHall(E::EVENT_TASK, &G::handleTask)}},
        {"handleTaskOneKeyCollection", {{}, onHall(E::EVENT_TASK_ONE_KEY_COLLECTION, &G::handleTaskOneKeyCollection)}},
        {"handleLotteryCount", {{}, onHall(E::EVENT_USER_LOGIN_INFO, &G::handleLotteryCount)}},
        {"handleLotteryMessage", {{}, onHall(E::EVENT_LOTTERY_BTN_CLICK, &G::handleLotteryMessage)}},
        {"handleContactUserUpdate", {{}, onHall(E::EVENT_CONTACT_USER_UPDATE, &G::handleContactUserUpdate)}},
        {"handleContactUserRemove", {{}, onHall(E::EVENT_CONTACT_USER_REMOVE, &G::handleContactUserRemove)}},
        {"handleAchItemInfo", {{}, onHall(E::EVENT_ACHIEVEMENT_ITEM_INFO, &G::handleAchItemInfo)}},
        {"handleGameRecharge", {{}, onHall(E::EVENT_GAME_RECHARGED_CALL_BACK, &G::handleGameRecharge)}},
    };
    return table;
}

// The names come out in the map's sorted order, not in the order the table lists them. The views
// stay valid after the return because they point into the static table's keys.
std::vector<std::string_view> GameData::handlerNames()
{
    std::vector<std::string_view> names;
    for (const auto& [name, handler] : handlerTable())
        names.push_back(name);
    return names;
}

// Binds to the session and client held at the time of the call, so both should be in place first.
// A store without one of them skips that source and still binds the rest.
void GameData::registerScriptHandler()
{
    // Whatever is still bound goes first: sources that take several subscribers would
    // otherwise deliver each event twice.
    unregisterScriptHandler();
    // The session's event type takes part in choosing the name table, so without a session there
    // is no table to ask for. The game frame works the same way with the client.
    if (_roomSession)
        bind(Source::RoomSession, GameRegs::RegRoomSession(_isMatch, _roomSession->EventType()));
    if (_client)
        bind(Source::GameFrame, GameRegs::RegGameFrame(_client->EventType()));
    // This is not guarded by _client: without a client each row is refused by ClientBinder and
    // logged by bind.
    bind(Source::GameClient, GameRegs::RegGameClient());
    bind(Source::Hall, GameRegs::RegHall());
}

// Each row stands alone: one that cannot be bound is logged and skipped, and the following rows
// are still tried.
void GameData::bind(Source source, const std::vector<GameRegs::Reg>& regs)
{
    const auto& table = handlerTable();
    for (const GameRegs::Reg& reg : regs) {
        auto it = table.find(reg.handler);
        // Two failures share this path: the name is not in the table, or the handler has no slot
        // for this source or refuses the id. The find result is tested first because it->second is
        // valid only after a match.
        if (it == table.end() || !bindOne(source, reg.id, it->second)) {
            print(std::string(reg.handler) + " register fail, script handler is nil!");
            continue;
        }
        // Only ids that were really bound are recorded, so the list does not show the failed rows.
        _scriptHandlers.of(source).push_back(reg.id);
    }
}

// True means the handler is registered and exactly one undo step has been added to _unbind; false
// means neither happened. A new kind of source has to keep this pairing, or
// unregisterScriptHandler will leave its handler behind.
bool GameData::bindOne(Source source, int id, const Handler& handler)
{
    switch (source) {
    case Source::RoomSession:
    case Source::GameFrame: {
        // Session and client are both reached as host::EventSource, so the two sources share one
        // subscription path and differ only in which object is the target.
        std::shared_ptr<host::EventSource> target;
        if (source == Source::RoomSession)
            target = _roomSession;
        else
            target = _client;
        // A handler meant only for hall or client events has no host slot and is refused here.
        if (!target || !handler.host)
            return false;
        // Owned by the store: it ends with the store even if nobody unbinds it.
        if (!target->subscribe(id, _hallOwner, [this, call = handler.host](const host::HostArgs& args) { call(*this, args); }))
            return false;
        // The weak pointer keeps a queued undo step from holding an old session or client alive;
        // if the object is already gone there is nothing left to undo. The step uses the object
        // subscribed to, not whatever _roomSession or _client holds by then.
        _unbind.push_back([this, weak = std::weak_ptr<host::EventSource>(target)] {
            if (auto t = weak.lock())
                t->unsubscribe(_hallOwner);
        });
        return true;
    }
    case Source::GameClient:
        if (!handler.client || !handler.client(*this, id))
            return false;
        // handler.client has already succeeded, so _client is set here. Removal needs the id as
        // well as the owner.
        _unbind.push_back([this, weak = std::weak_ptr<GameClient>(_client), id] {
            if (auto c = weak.lock())
                c->unregisterGameEventHandler(_hallOwner, id);
        });
        return true;
    case Source::Hall:
        if (!handler.hall || !handler.hall(*this, id))
            return false;
        // The hall manager is reached through a global accessor, so this step needs no weak
        // pointer.
        _unbind.push_back([this, id] { hall::theHallEventMgr().removeUiHandler(_hallOwner, id); });
        return true;
    }
    // Reached only with a Source value that none of the cases covers; bind then logs the row as
    // failed.
    return false;
}

void GameData::unregisterScriptHandler()
{
    // The list is moved out before any step runs, so _unbind is already empty. A repeated call, or
    // one made from inside a step, finds nothing to undo a second time.
    auto unbind = std::exchange(_unbind, {});
    for (auto& end : unbind)
        end();
    // The recorded ids are cleared together with the bindings, so a later registration starts from
    // empty lists.
    _scriptHandlers = {};
}

} // namespace TrelMoor
