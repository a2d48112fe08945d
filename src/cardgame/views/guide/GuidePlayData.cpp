/*
 * Builds the tutorial hand as fixed data and steps a cursor through it. The plays are laid out
 * trick by trick, then flags, events and scores are added to chosen records by index. The
 * constructor adds the bots and the texts and leaves seat 0 blank for the player. Reading goes
 * through getRoundByIdx, which turns a position outside the list into null, so the cursor before
 * the first play and after the last one simply yields no play.
 */
#include "cardgame/views/guide/GuidePlayData.h"

#include "cardgame/conf/GameShare.h"

#include "engine/base/Director.h"
#include "engine/base/RandomSource.h"

namespace TrelMoor {

namespace {

namespace E = GameEvents;
// Stands as the winner so far on a lead, when nobody has played yet. Every other record repeats
// the `win` of the record before it, and an edit to the script must keep that chain.
constexpr uint16_t kNone = GameShare::INVALID_CHAIR_ID;
constexpr int kPair = GameShare::CARD_TYPE_SAME_2;
constexpr int kSingle = GameShare::CARD_TYPE_SINGLE;
constexpr int kTractor = GameShare::CARD_TYPE_TRACTOR_2;
constexpr int kThrow = GameShare::CARD_TYPE_THROW_CARD;
constexpr int kMixed = GameShare::CARD_TYPE_NULL;
constexpr int kDiamonds = GameShare::LOGIC_CARD_COLOR_FANG_KUAI;
constexpr int kHearts = GameShare::LOGIC_CARD_COLOR_HONG_TAO;
constexpr int kTrump = GameShare::LOGIC_CARD_COLOR_MAIN;

// One play as the script gives it; the options after the chairs are set per record below.
GuideRound play(uint16_t cid, CardList cards, int type, int colour, uint16_t first, uint16_t lastWin, uint16_t win)
{
    GuideRound r;
    r.cid = cid;
    r.outcards = std::move(cards);
    r.cardType = type;
    r.logicColor = colour;
    r.firstCid = first;
    r.lastwincid = lastWin;
    r.wincid = win;
    r.biggest = win;
    return r;
}

std::vector<GuideRound> script()
{
    // A record's index is (trick - 1) * 4 plus its place in the trick from 0, so trick 4's lead is
    // 12 and trick 5's second play is 17. The indexes below and the trick arithmetic in
    // getTurnRoundByCid rely on this; inserting or dropping a play shifts them all. Within a trick
    // every chair plays as many cards as the leader.
    std::vector<GuideRound> r = {
        // trick 1: the player leads a hearts tractor
        play(0, {61, 61, 60, 60}, kTractor, kHearts, 0, kNone, 0),
        play(1, {55, 55, 51, 51}, kMixed, kHearts, 0, 0, 0),
        play(2, {59, 59, 58, 58}, kTractor, kHearts, 0, 0, 0),
        play(3, {53, 53, 44, 38}, kMixed, kHearts, 0, 0, 0),
        // trick 2: a trump tractor
        play(0, {69, 69, 68, 68, 67, 67}, kTractor, kTrump, 0, kNone, 0),
        play(1, {65, 77, 74, 73, 72, 70}, kMixed, kTrump, 0, 0, 0),
        play(2, {65, 75, 75, 71, 71, 70}, kMixed, kTrump, 0, 0, 0),
        play(3, {94, 94, 50, 74, 73, 72}, kMixed, kTrump, 0, 0, 0),
        // trick 3: a diamond pair, taken by chair 3
        play(0, {29, 29}, kPair, kDiamonds, 0, kNone, 0),
        play(1, {28, 28}, kPair, kDiamonds, 0, 0, 0),
        play(2, {21, 21}, kPair, kDiamonds, 0, 0, 0),
        play(3, {17, 17}, kPair, kDiamonds, 0, 0, 3),
        // trick 4: chair 3 leads a diamond tractor
        play(3, {26, 26, 25, 25, 24, 24, 23, 23}, kTractor, kDiamonds, 3, kNone, 3),
        play(0, {76, 76, 33, 33, 41, 41, 27, 27}, kMixed, kDiamonds, 3, 3, 3),
        play(1, {44, 39, 39, 38, 37, 37, 22, 19}, kMixed, kDiamonds, 3, 3, 3),
        play(2, {34, 34, 49, 49, 52, 52, 43, 43}, kMixed, kDiamonds, 3, 3, 3),
        // trick 5: the diamond 3, ruffed by the player
        play(3, {19}, kSingle, kDiamonds, 3, kNone, 3),
        play(0, {77}, kSingle, kDiamonds, 3, 3, 0),
        play(1, {56}, kSingle, kDiamonds, 3, 0, 0),
        play(2, {42}, kSingle, kDiamonds, 3, 0, 0),
        // trick 6: the player throws the rest
        play(0, {95, 95, 66, 66}, kThrow, kTrump, 0, kNone, 0),
        play(1, {18, 18, 57, 57}, kMixed, kTrump, 0, 0, 0),
        play(2, {50, 45, 45, 42}, kMixed, kTrump, 0, 0, 0),
        play(3, {36, 36, 35, 35}, kTractor, kTrump, 0, 0, 0),
    };
    // Set by hand, not derived from the card type: record 23 is a tractor by type and still keeps
    // the flag off.
    for (int i : {0, 2, 4, 12})
        r[i].tractor = true;
    r[20].throwcard = true;
    // Each value must equal the `wincid` of the record just before: record 12 has 3 because chair
    // 3 took trick 3 at record 11.
    r[4].lastBigCid = 0;
    r[8].lastBigCid = 0;
    r[12].lastBigCid = 3;
    r[16].lastBigCid = 3;
    r[20].lastBigCid = 0;
    r[4].eventid = E::E_EVENT_GUIDE_8;
    r[8].eventid = E::E_EVENT_GUIDE_10;
    r[12].eventid = E::E_EVENT_GUIDE_11;
    r[13].eventid = E::E_EVENT_GUIDE_12;
    r[16].eventid = E::E_EVENT_GUIDE_13;
    r[17].eventid = E::E_EVENT_GUIDE_14;
    r[20].eventid = E::E_EVENT_GUIDE_15;
    // These six are exactly the records of chair 0. In tricks 4 and 5 chair 3 leads, so the
    // player's play is the second one, 13 and 17.
    r[0].tipevent = E::E_EVENT_GUIDE_7_0;
    r[4].tipevent = E::E_EVENT_GUIDE_9_0;
    r[8].tipevent = E::E_EVENT_GUIDE_10_0;
    r[13].tipevent = E::E_EVENT_GUIDE_12_0;
    r[17].tipevent = E::E_EVENT_GUIDE_14_0;
    r[20].tipevent = E::E_EVENT_GUIDE_15_0;
    // The points of a trick are booked on the lead of the next: trick 3 brings 30 at record 12,
    // trick 4 another 30 at record 16. The last total, 60, is also the score in `result`.
    r[12].prescore = 0;
    r[12].score = 30;
    r[16].prescore = 30;
    r[16].score = 60;
    return r;
}

GuideSeat bot(std::string name, int faceId, int gender, int lowWealth, int highWealth)
{
    GuideSeat seat;
    seat.name_ = std::move(name);
    seat.faceId_ = faceId;
    seat.gender = gender;
    // Drawn once when the script is built, so a bot's wealth stays the same for the whole life of
    // this object.
    seat.score_ = engine::Director::instance().getRandom().uniformInt(lowWealth, highWealth);
    return seat;
}

} // namespace

GuidePlayData::GuidePlayData()
    : rounds(script())
    , result{60, {56, 54, 54, 40, 40, 22, 20, 20}}
{
    seats[1] = bot("林小雨", 55, 1, 1000, 2000);
    seats[2] = bot("王大山", 32, 1, 2300, 3000);
    seats[3] = bot("苏晓晴", 51, 0, 4000, 5000);
    tips = {
        {"tip2", "本局打2，你有黑桃2和很多黑桃，快亮主当庄家吧"},
        {"tip7", "庄家先出牌，副牌拖拉机很大，先出它"},
        {"tip9", "出主牌拖拉机，大家都要跟6张主牌"},
        {"tip10", "对子必须是同花色同点数的两张牌"},
        {"tip12", "闲家的牌更大时，别把5、10、K送出去"},
        {"tip14", "你没有方块了，出一张黑桃（主牌）压住方块3，不让闲家得分"},
        {"tip15", "没人比你的牌大了，可以一次全部甩出"},
    };
    // guide1 and guide5 contain a %s that guide() hands out unfilled; the code that shows them has
    // to put a name in.
    guides = {
        {"guide1", {"游戏介绍", "%s是一款组队抢分的游戏，从2开始打。叫到主的一方是庄家，另一方是闲家；"
                                "闲家拿到80分就赢，庄家让闲家不到80分就赢。"}},
        {"guide3", {"庄家特权", "本局你是庄家，可以拿到8张底牌，再从手里扣下8张牌作为新的底牌。"}},
        {"guide5", {"主牌和副牌", "%s的牌分为主牌和副牌，主牌比副牌大，带星标的牌都是主牌。"}},
        {"guide6", {"出牌规则", "先出牌的人出一种花色的牌型，其他人要先跟同花色同牌型的牌；"
                                "同花色相连的对子是拖拉机，比如KKQQ、554433。"}},
        {"guide8", {"守住分数", "这一轮你的牌最大，闲家一分也没拿到（5是5分，10和K是10分）。"}},
        {"guide11", {"丢了分数", "你左边（在你之前出牌）的玩家最大，闲家拿走了两张5和两张K，共30分。"}},
        {"guide16", {"我方获胜", "最后一轮你的牌最大，闲家拿不到底牌里的分；闲家不到80分，你们赢了！"}},
    };
}

const GuideRound* GuidePlayData::nextRound()
{
    // The cursor starts at -1, so the first call gives record 0 and the 24th gives record 23. One
    // more call moves it to 24, where endRound() turns true and the result is null; further calls
    // leave it there.
    if (_curidx < kRounds)
        ++_curidx;
    return curRound();
}

const GuideRound* GuidePlayData::getRoundByIdx(int index) const
{
    if (index < 0 || index >= static_cast<int>(rounds.size()))
        return nullptr;
    return &rounds[static_cast<size_t>(index)];
}

const GuideRound* GuidePlayData::getTurnRoundByCid(int index, uint16_t chair) const
{
    if (!getRoundByIdx(index))
        return nullptr;
    // Rounds down to the trick's lead. For index 13 this is 12: chair 3 is found going back, at
    // 12, while chair 2 has not played by then and is found going forward, at 15.
    const int first = index - index % 4;
    for (int i = index; i >= first; --i)
        if (rounds[static_cast<size_t>(i)].cid == chair)
            return &rounds[static_cast<size_t>(i)];
    for (int i = index + 1; i < first + 4; ++i)
        if (auto r = getRoundByIdx(i); r && r->cid == chair)
            return r;
    return nullptr;
}

std::string GuidePlayData::tip(const std::string& key) const
{
    auto it = tips.find(key);
    return it == tips.end() ? std::string() : it->second;
}

GuideTipText GuidePlayData::guide(const std::string& key) const
{
    auto it = guides.find(key);
    return it == guides.end() ? GuideTipText{} : it->second;
}

} // namespace TrelMoor
