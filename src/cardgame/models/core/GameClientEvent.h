// The table client's events: their ids and the values they carry, in the order each event lists them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

namespace TrelMoor {

struct GameEndResult;

namespace GameClientEvent {
inline constexpr int GAME_EVENT_GAME_START = 1;
inline constexpr int GAME_EVENT_DISPATCH_CARDS = 2;
inline constexpr int GAME_EVENT_CALL_CARD = 3;
inline constexpr int GAME_EVENT_HIDE_CARDS = 4;
inline constexpr int GAME_EVENT_GAME_PLAY = 5;
inline constexpr int GAME_EVENT_OUT_CARD = 6;
inline constexpr int GAME_EVENT_THROW_CARDS_ERROR = 7;
inline constexpr int GAME_EVENT_GAME_END = 8;
inline constexpr int GAME_EVENT_TRUSTEE = 9;
inline constexpr int GAME_EVENT_TURN_END = 10;
inline constexpr int GAME_EVENT_SYSTEM_CALL_CARD = 11;
inline constexpr int GAME_EVENT_BEGIN_FANZHU = 12;
inline constexpr int GAME_EVENT_SIGNALCARD = 13;
inline constexpr int GAME_EVENT_CHANGEBANKCALLCARD = 14;
inline constexpr int GAME_EVENT_SELECT_CARDS = 15;
inline constexpr int GAME_EVENT_UPDATE_GAME_PARAMS = 16;
inline constexpr int GAME_EVENT_CALL_PLAYER = 17;
inline constexpr int GAME_EVENT_PUNISH_SCORE_CHANGED = 18;
inline constexpr int GAME_EVENT_GAME_PAUSED = 19;
inline constexpr int GAME_EVENT_GAME_CONTINUED = 20;
inline constexpr int GAME_EVENT_ALLOWLOOKON = 21;
inline constexpr int GAME_EVENT_TEAMTIMEOUT = 22;
inline constexpr int GAME_EVENT_POPWEBDLG = 23;
inline constexpr int GAME_EVENT_GAME_OPTION = 24;
inline constexpr int GAME_EVENT_SET_JUDGE = 25;
inline constexpr int GAME_EVENT_LAYOUTLIST = 26;
inline constexpr int GAME_EVENT_SET_DELAY = 27;
inline constexpr int GAME_EVENT_SCENE_HEAD = 28;
inline constexpr int GAME_EVENT_OUT_CARD_ERROR = 29;
inline constexpr int GAME_EVENT_AFFORD_PAY = 30;
inline constexpr int GAME_EVENT_CUR_CHAODI_CHAIR = 31;
inline constexpr int GAME_EVENT_PUT_HIDECARD = 32;
inline constexpr int GAME_EVENT_CHAODI = 33;
inline constexpr int GAME_EVENT_GM_SIGNALCARD = 34;
inline constexpr int GAME_EVENT_GM_MODIFYTIME = 35;
inline constexpr int GAME_EVENT_REQUESTLOOKON = 36;
inline constexpr int GAME_EVENT_JUDGESHOWCARD = 37;
inline constexpr int GAME_EVENT_GM_MODIFYPREFIXNAME = 38;
inline constexpr int GAME_EVENT_CHAODI_PLAYER = 39;
inline constexpr int GAME_EVENT_SHORT_MSG = 40;
inline constexpr int GAME_EVENT_USE_TOOL = 41;
inline constexpr int GAME_EVENT_ALL_USE_TOOL = 42;
inline constexpr int GAME_EVENT_MONEY_BORKEN = 43;
inline constexpr int GAME_EVENT_DOUBLE_TIMES_SINGLE = 44;
inline constexpr int GAME_EVENT_DOUBLE_TIMES_START = 45;
inline constexpr int GAME_EVENT_DOUBLE_TIMES_RESULT = 46;
inline constexpr int GAME_EVENT_START_BUY_DOUBLE_CARD = 47;
inline constexpr int GAME_EVENT_BUY_DOUBLE_CARD_RESULT = 48;
inline constexpr int GAME_EVENT_LAST_PRESENT = 49;
inline constexpr int GAME_EVENT_RETURN_DOUBLE_MONEY = 50;
inline constexpr int GAME_EVENT_BAOPEI_INFO = 51;
inline constexpr int GAME_EVENT_PLAYER_ROUND_SCORE = 60;
} // namespace GameClientEvent

// One value of an event: nothing (an absent tool id), a number, a flag, a card list, a per-chair
// list of numbers or flags, or the end-of-hand record.
using GameEventValue = std::variant<std::monostate, int64_t, bool, std::vector<uint8_t>, std::vector<int64_t>,
    std::array<bool, 4>, std::shared_ptr<const GameEndResult>>;

class GameEventArgs {
public:
    GameEventArgs() = default;
    GameEventArgs(std::initializer_list<GameEventValue> values) : values_(values) {}

    size_t size() const { return values_.size(); }
    const GameEventValue& at(size_t index) const { return values_.at(index); }
    bool isNone(size_t index) const { return std::holds_alternative<std::monostate>(at(index)); }
    int64_t i(size_t index) const { return std::get<int64_t>(at(index)); }
    bool b(size_t index) const { return std::get<bool>(at(index)); }
    const std::vector<uint8_t>& cards(size_t index) const { return std::get<std::vector<uint8_t>>(at(index)); }
    const std::vector<int64_t>& numbers(size_t index) const { return std::get<std::vector<int64_t>>(at(index)); }
    const std::array<bool, 4>& flags(size_t index) const { return std::get<std::array<bool, 4>>(at(index)); }
    const GameEndResult& endResult(size_t index) const
    {
        return *std::get<std::shared_ptr<const GameEndResult>>(at(index));
    }

private:
    std::vector<GameEventValue> values_;
};

using GameEventHandler = std::function<void(const GameEventArgs&)>;

} // namespace TrelMoor
