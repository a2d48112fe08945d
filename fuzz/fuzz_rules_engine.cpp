// layer: cardgame
// Arbitrary bytes as trump settings, a hand, a lead and a play: every rules operation must answer
// without crashing, whatever the bytes (cards or not).
#include "cardgame/models/core/GameLogic.h"

#include <cstddef>
#include <cstdint>

using namespace TrelMoor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // Five bytes hold the settings and the rest are cards, so six is the shortest input that has a
    // card.
    if (size < 6)
        return 0;
    GameLogic logic;
    // The first byte serves three settings at once: its remainder by 5 gives 0 to 4 packs, and
    // bits 0x10 and 0x20 set the other two. For example 0x32 is 50, which gives 0 packs, 10 hidden
    // cards and the king flag on.
    logic.SetPackCount(data[0] % 5);
    logic.SetHideCardsCount(data[0] & 0x10 ? 10 : 8);
    logic.SetCallCardWithKing(data[0] & 0x20);
    // The mask keeps the high four bits only, while the value below is passed as a signed byte, so
    // it can be negative.
    logic.SetMainColor(static_cast<uint8_t>(data[1] & 0xF0));
    logic.SetMainValue(static_cast<int8_t>(data[2]));
    const std::size_t leadSize = 1 + data[3] % 12;
    const bool linkFirst = data[4] & 1;
    const uint8_t* cards = data + 5;
    const std::size_t count = size - 5;

    // Both cuts are limited by count. With 8 input bytes there are 3 cards, so a leadSize of 12
    // puts all 3 in the lead and leaves the hand and the play empty.
    CardList lead(cards, cards + std::min(leadSize, count));
    CardList hand(cards + std::min(leadSize, count), cards + count);
    // Copied before the hand is sorted, so the play keeps the input's order. Its cards all come
    // from the hand and it is no longer than the lead.
    CardList play(hand.begin(), hand.begin() + static_cast<std::ptrdiff_t>(std::min(lead.size(), hand.size())));
    logic.SortCards(hand);
    logic.SortCards(lead);
    // Read after the sort, because the front card of the sorted lead decides the colour passed to
    // the calls below.
    const int colour = lead.empty() ? 0 : logic.GetLogicColor(lead.front());
    const int type = logic.GetCardsType(lead);

    logic.SetMainColor1(lead);
    logic.CanOutCards(play, hand, lead, 1, 1, 0, colour, type, linkFirst);
    logic.CanOutCards(play, hand, lead, 0, 0, 0, colour, type, linkFirst);
    logic.compareCards(play, lead.empty() ? 0 : lead.front(), type, lead, linkFirst);
    ThrowFitResult fit;
    logic.CheckAllThrowCardTypeFit(lead, play, fit, linkFirst);
    logic.CheckFollowThrowCard(lead, play, hand, colour, linkFirst);

    std::vector<CardList> hints;
    // A copy goes in, so the later calls still get the lead as it was sorted.
    CardList hintLead = lead;
    logic.GetSimpleOutCards(hints, hand, hintLead, 1, 0, colour, type, linkFirst);
    logic.GetSimpleOutCards(hints, hand, hintLead, 0, 0, colour, type, linkFirst);
    CardList required;
    CardList allowed;
    CardList uniqueLead = lead;
    logic.GetUniqueoutCards(hand, uniqueLead, required, allowed);
    CardList follow;
    logic.GetFollowThrowCard(lead, hand, follow, colour, linkFirst);

    for (int c = 0; c <= GameShare::LOGIC_CARD_COLOR_MAIN; ++c) {
        SplitedCardsTag split;
        logic.SplitCards(hand, c, split, GameShare::CARD_TYPE_TRACTOR_2);
        // This second call gets the split the first one has already filled, so splitting into a
        // used result is exercised too.
        logic.SplitCards(hand, c, split);
        std::vector<CardList> tractors;
        logic.GetTractor3Cards(hand, c, static_cast<int>(data[3] % 4), tractors);
        logic.HasTractor2(hand, c, static_cast<int>(data[3] % 5));
    }
    CardList bury;
    CardList buryHand = hand;
    logic.BankerSideTipHideCard(buryHand, bury);
    bury.clear();
    // The second tip starts again from the full hand and an empty list, whatever the first one did
    // to its arguments.
    buryHand = hand;
    logic.PlayerTipHideCard(buryHand, bury);
    logic.isTractor(play);
    return 0;
}
