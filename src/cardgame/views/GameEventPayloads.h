// What the card game's bus events carry. A positional list of the table's events is a small
// struct with its elements in list order; records keep their field names; bare values stay bare.
#pragma once

#include "engine/base/Vec2.h"
#include "host/HostEnums.h"
#include "host/HostValue.h"

#include <nlohmann/json_fwd.hpp>

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class RoomUser;
}

namespace TrelMoor {

namespace BusPayload {

using Cards = std::vector<uint8_t>;
using UserPtr = std::shared_ptr<host::RoomUser>;

struct View {
    uint16_t view = 0;
};
struct Text {
    std::string text{};
};
struct Flag {
    bool on = false;
};
struct Cards1 {
    Cards cards{};
};
struct User {
    UserPtr user{};
};
// {view, wealth}, {view, charm}, {view, score}, {view, emoticon id}.
struct ViewValue {
    uint16_t view = 0;
    int64_t value = 0;
};
struct ViewFlag {
    uint16_t view = 0;
    bool on = false;
};
struct Chat {
    std::string text{};
    uint16_t view = 0;
};
struct SeatExchangeAnswer {
    bool agree = false;
    uint16_t resChairId = 0;
    uint16_t reqChairId = 0;
};

// {layer tag, argument, z-order, position}; the argument goes unchanged to the layer's create.
struct CreateLayer {
    int tag = 0;
    std::any argument{};
    int zOrder = 10;
    engine::Vec2 position{0, 0};
};
struct LayerTag {
    int tag = 0;
};

struct TimesChange {
    Cards cards{};
    int callerView = -1; // -1: a call by the server
    int kind = 0;
    int64_t times = 1;
};
struct SystemCall {
    int64_t index = 0;
    uint8_t card = 0;
};
struct BankerChange {
    uint16_t oldBankerView = 0;
    int64_t oldBankerLevel = 0;
    int64_t otherLevel = 0;
};
struct ChaoDi {
    uint16_t view = 0;
    Cards cards{}; // empty: a pass
    uint16_t callerView = 0;
};
// A play as the table shows it: the record's chair, cards and next chair, the trick so far.
struct OutCard {
    uint16_t view = 0;
    int64_t cardType = 0;
    uint16_t chair = 0;
    Cards cards{};
    uint16_t nextChair = 0;
    uint16_t trickWinnerChair = 0;
    uint16_t trickWinnerView = 0;
    uint16_t leaderView = 0;
};
struct PlayError {
    uint16_t view = 0;
    Cards cards{};
    int64_t penalty = 0;
};
struct Points {
    int64_t points = 0;
};
// A trick's end: the winner's view, the points it took and the attackers' total so far.
struct TurnEnd {
    uint16_t view = 0;
    int64_t points = 0;
    uint16_t winnerChair = 0;
    int64_t winScore = 0;
    Cards winScoreCards{};
};
struct TipLayer {
    bool show = false;
    Cards lead{};
    Cards hand{};
    Cards usable{};
};
struct PlayAni {
    std::string key{};
    std::any arguments{};
};
// Arguments of EVENT_PLAY_ANI: a list of numbers ({previous caller view}, {points}, {view, card
// type}, {2} or {4}); "out_kingcard" {view, card type, cards}; "tuolaji_fire" {point, width,
// card width}; "match_result" and "match_rank" their records below.
using AniNumbers = std::vector<int64_t>;
struct AniKingCard {
    uint16_t view = 0;
    int64_t cardType = 0;
    Cards cards{};
};
struct AniTractorFire {
    engine::Vec2 point{};
    float width = 0;
    float cardWidth = 0;
};
// "match_result": the player's tournament outcome (promoted or out) at `rank` of `winnerCount`.
struct AniMatchResult {
    bool promoted = false;
    uint32_t rank = 0;
    uint32_t winnerCount = 0;
};
// "match_rank": the final place and its rewards, each {icon path, count text}.
struct AniMatchRank {
    uint32_t rank = 0;
    std::vector<std::vector<std::string>> rewards{};
};

struct DoubleResult {
    std::array<int64_t, 4> flags{};
    std::array<int64_t, 4> times{};
};
struct DoubleInfo {
    std::array<int64_t, 4> flags{};
    std::array<int64_t, 4> times{};
    bool live = false;
};
// The doubling vote's multipliers with every seat that declined (flag 0) at 1, whatever the
// server reported for it.
inline std::array<int64_t, 4> normaliseDoubleTimes(const std::array<int64_t, 4>& flags, std::array<int64_t, 4> times)
{
    for (size_t i = 0; i < times.size(); ++i)
        if (flags[i] == 0)
            times[i] = 1;
    return times;
}
// The hand's whole multiplier (the opponents' average may make it a half).
struct TotalTimes {
    double total = 1;
};
struct DoubleChange {
    double myTimes = 1;
    double otherTimes = 1;
    double realMyTime = 1;
    double realOtherTime = 1;
};
struct PriceItem {
    int64_t price = 0;
    uint32_t itemId = 0;
};
struct Ok {
    bool ok = false;
};
struct Item {
    uint32_t itemId = 0;
};
struct Price {
    int64_t price = 0;
};
struct Amounts {
    int32_t first = 0;
    int32_t second = 0;
};

struct UseTool {
    uint32_t toolId = 0;
    uint16_t count = 0;
    uint16_t view = 0;
};
struct Code {
    int64_t code = 0;
};
struct UseItem {
    int64_t code = 0;
    uint32_t itemId = 0;
};
struct InteractiveItem {
    UserPtr sender{};
    host::HostValue second{};
    host::HostValue third{};
};
struct InteractiveItem2 {
    uint16_t senderView = 0;
    uint16_t targetView = 0;
    uint32_t itemId = 0;
};

struct MatchResult {
    host::UserMatchResult result = host::UserMatchResult::USER_MATCH_LOST;
};
struct Reason {
    int64_t reason = 0;
};

struct StandUpRequest {
    UserPtr user{};
    std::string msg{};
    int64_t leftSecond = 0;
    bool ansRequest = false;
    // Who is asked: one digit a chair, chair 0 last, 0 for the applicant ("" when none came).
    std::string answerCode{};
};
struct StandUpAnswer {
    bool answer = false;
    UserPtr disagreeUser{};
};
// A record of the web API, shared with the poster (it lives as long as the post).
struct JsonRecord {
    const nlohmann::json& data;
};
struct Quest {
    int64_t questId = 0;
};
struct QuestProgress {
    int64_t questId = 0;
    int64_t status = 0;
};

} // namespace BusPayload

// The deal result the store keeps and hands, unchanged, to every view at the deal's end.
struct DealResultData {
    std::array<int64_t, 4> score{}; // by view, index view - 1
    int64_t gameScore = 0;
    int64_t punishScore = 0;
    std::vector<uint8_t> hideCards{};
    int64_t hideScore = 0;
    int64_t hideCardsTimes = 0;
};
struct GameResult {
    int reason = 0; // GameShare.GER_NORMAL, GER_DISMISS, GER_USER_LEFT
    DealResultData data;
    bool sceneFree = true; // the client is back between deals
};

} // namespace TrelMoor
