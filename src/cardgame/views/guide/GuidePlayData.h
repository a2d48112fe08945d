// The script of the tutorial hand: the lesson texts, the four seats, the 24 plays (six tricks of
// four) and the hand's result, with a cursor over the plays. Loaded afresh at each start of the
// card game, so the bots' wealth is drawn again for every tutorial. Nothing here talks to a
// server; the cursor only moves forward between reset() calls.
#pragma once

#include "cardgame/conf/Card.h"
#include "cardgame/views/GameEventEnum.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TrelMoor {

struct GuideRound {
    uint16_t cid = 0;          // the chair that plays
    CardList outcards;         // what it plays, in display order
    int cardType = 0;          // GameShare card type
    int logicColor = 0;        // the lead's logic colour, the same over the trick
    uint16_t firstCid = 0;     // the chair that led the trick
    uint16_t lastwincid = 0;   // winning before this play; INVALID_CHAIR_ID on a lead
    uint16_t wincid = 0;       // winning after this play
    uint16_t biggest = 0;      // whose row carries the biggest flag after this play
    std::optional<uint16_t> lastBigCid; // first play of tricks 2-6: the previous trick's winner
    bool tractor = false;      // the tractor animation replaces the voice
    bool throwcard = false;    // the throw animation plays
    std::optional<BusEvent<void>> eventid;  // posted when this play comes up
    std::optional<BusEvent<void>> tipevent; // the player's plays: posted when the cards are raised
    std::optional<int> prescore;            // defenders' points before and after the trick before
    std::optional<int> score;
};

struct GuideSeat {
    std::string name_;
    int64_t score_ = 0;
    int faceId_ = 0;
    std::string customFace_;
    std::optional<int> gender; // 1 male, 0 female; none: the player's own
};

struct GuideTipText {
    std::string title;
    std::string ctx;
};

struct GuideResult {
    int score = 0;
    CardList hidecards;
};

class GuidePlayData {
public:
    static constexpr int kRounds = 24;

    // The bots' wealth is drawn here, from the director's random source.
    GuidePlayData();

    void reset() { _curidx = -1; }
    const GuideRound* curRound() const { return getRoundByIdx(_curidx); }
    const GuideRound* nextRound();
    bool endRound() const { return _curidx >= kRounds; }
    int getRoundIdx() const { return _curidx; }
    const GuideRound* getRoundByIdx(int index) const;
    // The chair's play in the trick holding record `index`: first the records up to it, then
    // the later ones; none when the chair has none there.
    const GuideRound* getTurnRoundByCid(int index, uint16_t chair) const;

    // The hint bubbles ("tip2" ...) and tip boxes ("guide1" ...); "" / empty for an unknown key.
    std::string tip(const std::string& key) const;
    GuideTipText guide(const std::string& key) const;

    std::array<GuideSeat, 4> seats;
    std::vector<GuideRound> rounds;
    GuideResult result;
    std::map<std::string, std::string, std::less<>> tips;
    std::map<std::string, GuideTipText, std::less<>> guides;

private:
    int _curidx = -1;
};

} // namespace TrelMoor
