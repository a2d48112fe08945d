// The table client's events, each declared once with the record it carries, so a listener of the
// wrong shape does not compile. The records hold the values the event names and what a view
// draws from the same message (the cards played, the next chair), read after the client has
// applied the message; a play, a trick's end and a deal's end carry the decoded message itself
// with what the client worked out from it. Chairs are chairs, never views.
#pragma once

#include "cardgame/models/core/GameClientState.h"
#include "cardgame/models/core/GameProtocol.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace TrelMoor {

struct GameEndResult;

// An event id together with the record type it carries. Converts to its id, so it serves where
// a plain id is wanted (a switch, a table of ids).
template <int Id, typename Payload_>
struct GameEvent {
    using Payload = Payload_;
    static constexpr int id = Id;
    constexpr operator int() const { return Id; }
};

namespace GameClientEvent {

using Cards = std::vector<uint8_t>;

// The record of an event that carries nothing.
struct None {};

// The levels once a message has set the banker or a team's level.
struct Levels {
    uint8_t banker = 2;             // the banker's team's
    uint8_t other = 2;              // the other team's
    int played = 0;                 // the level the rules play trumps by
    std::array<uint8_t, 2> teams{}; // chairs 0 and 2 first
};

struct GameStart {
    uint32_t baseScore = 0;
    uint16_t bankerChair = 0;
    std::array<uint8_t, 2> mainCardValue{}; // the two teams' levels, chairs 0 and 2 first
    Levels levels;
    int64_t frozenMoney = 0;
    bool bankerContinue = false;
};

struct DispatchCards {
    Cards myCards; // the player's hand after the deal (empty for an onlooker without a chair)
};

struct CallCard {
    uint16_t previousCaller = 0; // 65535 when no call stood
    uint16_t caller = 0;
    Cards cards;
    uint16_t bankerChair = 0;
    uint32_t gameTimes = 0;
};

struct HideCards {
    uint16_t chair = 0; // the chair that takes the bottom
    Cards bottom;
    uint16_t bankerChair = 0;
    Cards hand; // the taker's hand with the bottom
};

struct GamePlay {
    uint16_t leaderChair = 0; // the banker, who leads the first trick
    Cards bottom;
    std::array<Cards, 4> hands; // by chair, sorted, the banker's without the bottom
};

struct OutCard : msg::OutCard {
    uint16_t trickWinnerChair = 0; // the chair winning the trick so far
    uint16_t leaderChair = 0;      // the chair that led the trick
    Cards hand;                    // what the chair holds after the play
    Cards allOut;                  // the chair's cards played this deal, for the card counter
};

struct ThrowCardsError {
    uint16_t chair = 0; // as the server sent it
    Cards triedCards;
    int64_t penaltyChange = 0;
    uint16_t playerChair = 0; // whose cards left the hand
    Cards playedCards;
    uint16_t nextChair = 0;
    int16_t punishScore = 0; // the running total
    Cards hand;              // what the player holds after the play
    Cards allOut;            // the player's cards played this deal, for the card counter
};

struct GameEnd : msg::GameEnd {
    std::shared_ptr<const GameEndResult> result;
    Levels levels; // after the deal's level change
};

struct Trustee {
    uint16_t chair = 0;
    bool on = false;
};

struct TurnEnd : msg::TurnEnd {
    uint16_t leaderChair = 0; // the chair that led the trick just closed
    int64_t points = 0;    // taken by the attackers in this trick
    uint16_t winScore = 0; // the attackers' total
    Cards winScoreCards;   // the attackers' point cards so far
};

struct SystemCallCard {
    uint8_t cardIndex = 0;
    uint8_t card = 0;
    uint16_t bankerChair = 0;
    uint16_t turnChair = 0; // who plays first
    Levels levels;
};

struct ChangeBankCallCard {
    uint16_t oldBankerChair = 0;
    uint8_t oldBankerLevel = 0;
    uint8_t otherLevel = 0;
    uint16_t bankerChair = 0; // none until a call
    Levels levels;
};

struct OutCardError {
    uint16_t chair = 0;
    Cards cards;
    int64_t penaltyChange = 0;
    int16_t punishScore = 0;
    Cards hand; // the chair's hand once the refused play left it
};

struct PutHideCard {
    uint16_t chair = 0;
    Cards cards;
    Cards hand; // the burier's hand after the bury (the player's own; others unknown)
};

struct ChaoDi {
    uint16_t chair = 0;
    Cards cards; // empty: a pass
    uint16_t previousCaller = 0;
    uint16_t caller = 0; // after the re-grab
    uint32_t gameTimes = 0;
    Cards callCards; // the standing call after the re-grab
};

struct ChairOnly {
    uint16_t chair = 0;
};

struct ShortMsg {
    uint16_t chair = 0;
    uint8_t msgId = 0;
};

struct UseTool {
    uint32_t toolId = 0;
    uint16_t count = 0;
    uint16_t chair = 0;
};

struct AllUseTool {
    std::array<std::vector<SlotToolInfo>, 4> slots; // by chair
};

struct MoneyBroken {
    std::array<bool, 4> broken{}; // by chair
};

struct DoubleTimesResult {
    std::array<uint16_t, 4> flags{}; // by chair
    std::array<uint32_t, 4> gameTimes{};
    uint32_t handGameTimes = 0; // the deal's multiplier with the doubling
};

struct StartBuyDoubleCard {
    uint32_t price = 0;
    std::optional<uint32_t> toolId; // the wager card, when the table has that many tools
};

struct BuyDoubleCardResult {
    bool success = false;
};

struct LastPresent {
    int32_t most = 0;
    int32_t notWon = 0;
};

struct BaoPeiInfo {
    std::array<bool, 4> winLimited{};
    std::array<bool, 4> throwCardBaoPei{};
    std::array<bool, 4> delegateOutCardBaoPei{};
};

struct PlayerRoundScore {
    std::vector<UserScore> scores;
};

// A handler fits an event when it takes the event's record, or takes nothing for an event that
// carries none.
template <typename Handler, typename Payload>
concept HandlerOf = std::is_invocable_v<Handler&, const Payload&>
    || (std::is_same_v<Payload, None> && std::is_invocable_v<Handler&>);

// The one list of events: id, name after GAME_EVENT_, record. Ids that are declared but never
// raised carry nothing; a listener may still register for them.
#define TM_GAME_CLIENT_EVENTS(X)                      \
    X(1, GAME_START, GameStart)                       \
    X(2, DISPATCH_CARDS, DispatchCards)               \
    X(3, CALL_CARD, CallCard)                         \
    X(4, HIDE_CARDS, HideCards)                       \
    X(5, GAME_PLAY, GamePlay)                         \
    X(6, OUT_CARD, OutCard)                           \
    X(7, THROW_CARDS_ERROR, ThrowCardsError)          \
    X(8, GAME_END, GameEnd)                           \
    X(9, TRUSTEE, Trustee)                            \
    X(10, TURN_END, TurnEnd)                          \
    X(11, SYSTEM_CALL_CARD, SystemCallCard)           \
    X(12, BEGIN_FANZHU, None)                         \
    X(13, SIGNALCARD, None)                           \
    X(14, CHANGEBANKCALLCARD, ChangeBankCallCard)     \
    X(15, SELECT_CARDS, None)                         \
    X(16, UPDATE_GAME_PARAMS, None)                   \
    X(17, CALL_PLAYER, None)                          \
    X(18, PUNISH_SCORE_CHANGED, None)                 \
    X(19, GAME_PAUSED, None)                          \
    X(20, GAME_CONTINUED, None)                       \
    X(21, ALLOWLOOKON, None)                          \
    X(22, TEAMTIMEOUT, None)                          \
    X(23, POPWEBDLG, None)                            \
    X(24, GAME_OPTION, None)                          \
    X(25, SET_JUDGE, None)                            \
    X(26, LAYOUTLIST, None)                           \
    X(27, SET_DELAY, None)                            \
    X(28, SCENE_HEAD, None)                           \
    X(29, OUT_CARD_ERROR, OutCardError)               \
    X(30, AFFORD_PAY, None)                           \
    X(31, CUR_CHAODI_CHAIR, None)                     \
    X(32, PUT_HIDECARD, PutHideCard)                  \
    X(33, CHAODI, ChaoDi)                             \
    X(34, GM_SIGNALCARD, None)                        \
    X(35, GM_MODIFYTIME, None)                        \
    X(36, REQUESTLOOKON, None)                        \
    X(37, JUDGESHOWCARD, None)                        \
    X(38, GM_MODIFYPREFIXNAME, None)                  \
    X(39, CHAODI_PLAYER, ChairOnly)                   \
    X(40, SHORT_MSG, ShortMsg)                        \
    X(41, USE_TOOL, UseTool)                          \
    X(42, ALL_USE_TOOL, AllUseTool)                   \
    X(43, MONEY_BORKEN, MoneyBroken)                  \
    X(44, DOUBLE_TIMES_SINGLE, None)                  \
    X(45, DOUBLE_TIMES_START, None)                   \
    X(46, DOUBLE_TIMES_RESULT, DoubleTimesResult)     \
    X(47, START_BUY_DOUBLE_CARD, StartBuyDoubleCard)  \
    X(48, BUY_DOUBLE_CARD_RESULT, BuyDoubleCardResult)\
    X(49, LAST_PRESENT, LastPresent)                  \
    X(50, RETURN_DOUBLE_MONEY, None)                  \
    X(51, BAOPEI_INFO, BaoPeiInfo)                    \
    X(60, PLAYER_ROUND_SCORE, PlayerRoundScore)

#define TM_DECLARE_GAME_EVENT(id, name, Payload) inline constexpr GameEvent<id, Payload> GAME_EVENT_##name{};
TM_GAME_CLIENT_EVENTS(TM_DECLARE_GAME_EVENT)
#undef TM_DECLARE_GAME_EVENT

// Calls f with the declared event of this id (a GameEvent value); false for an id that is not
// one. Lets a binding made by id or by name reach the event's record type.
template <typename F>
bool visit(int eventId, F&& f)
{
    switch (eventId) {
#define TM_VISIT_GAME_EVENT(id, name, Payload) \
    case id:                                   \
        f(GAME_EVENT_##name);                  \
        return true;
        TM_GAME_CLIENT_EVENTS(TM_VISIT_GAME_EVENT)
#undef TM_VISIT_GAME_EVENT
    default:
        return false;
    }
}

// Calls f with every declared event, in id order.
template <typename F>
void forEach(F&& f)
{
#define TM_EACH_GAME_EVENT(id, name, Payload) f(GAME_EVENT_##name);
    TM_GAME_CLIENT_EVENTS(TM_EACH_GAME_EVENT)
#undef TM_EACH_GAME_EVENT
}

// The name table: full names ("GAME_EVENT_OUT_CARD") with their ids, in id order.
struct Entry {
    std::string_view name;
    int id;
};
std::span<const Entry> all();
// The id of a full name; nothing for a name that is not an event's.
std::optional<int> idOf(std::string_view name);
// The full name of an id; empty for an id that is not an event's.
std::string_view nameOf(int eventId);

} // namespace GameClientEvent
} // namespace TrelMoor
