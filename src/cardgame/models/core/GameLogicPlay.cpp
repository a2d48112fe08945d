// Whether a selection may be played: leads, follows of each lead type and follows of throws.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>

namespace TrelMoor {

using namespace GameShare;

namespace {

using tractor_units::sortLongestFirst;
constexpr auto units = [](const std::vector<CardList>& tractors) { return tractor_units::unitCount(tractors); };

} // namespace

bool GameLogic::CanOutCards(const CardList& cards, const CardList& hand, const CardList& leadCards, int ownChair,
                            int turnChair, int firstChair, int leadColor, int leadType, bool linkFirst) const
{
    if (cards.empty() || turnChair != ownChair)
        return false;
    // Reused buffers: this runs on every change of the selection.
    thread_local CardList play;
    thread_local CardList held;
    thread_local CardList lead;
    play = cards;
    held = hand;
    SortCards(play);
    SortCards(held);
    const int type = GetCardsType(play);
    if (turnChair == firstChair)
        return type != CARD_TYPE_NULL;

    lead = leadCards;
    SortCards(lead);
    if (play.size() != lead.size())
        return false;

    // Play as many cards of the led colour as the lead and the hand allow.
    const int inLead = GetCardCount(lead, leadColor);
    const int inPlay = GetCardCount(play, leadColor);
    const int inHand = GetCardCount(held, leadColor);
    if (inLead > inPlay && inHand > inPlay)
        return false;
    if ((type == leadType || type == CARD_TYPE_THROW_CARD) && GetLogicColor(play.front()) != leadColor
        && inHand > 0)
        return false;
    if (type == CARD_TYPE_NULL && inHand > inPlay)
        return false;

    const bool allLed = GetLogicColor(play.front()) == leadColor && GetLogicColor(play.back()) == leadColor;
    switch (leadType) {
    case CARD_TYPE_SINGLE:
        return true;
    case CARD_TYPE_SAME_2:
        return !(type == CARD_TYPE_THROW_CARD && HasSame2(held, leadColor));
    case CARD_TYPE_SAME_3:
        if (type != CARD_TYPE_THROW_CARD)
            return true;
        if (GetSame3Count(held, leadColor) > 0)
            return false;
        return !(HasSame2(held, leadColor) && !HasSame2(play, leadColor));
    case CARD_TYPE_TRACTOR_2: {
        // A triple tractor (three packs) is no pair tractor: it is checked like any other shape.
        if (type != CARD_TYPE_THROW_CARD && type != CARD_TYPE_TRACTOR_3)
            return true;
        const int pairs = static_cast<int>(lead.size() / 2);
        if (HasTractor2(held, leadColor, pairs))
            return false;
        const int inPlayPairs = GetSame2Count(play, leadColor);
        return !(inPlayPairs < pairs && inPlayPairs < GetSame2Count(held, leadColor));
    }
    case CARD_TYPE_TRACTOR_3:
        if (!allLed || type == CARD_TYPE_TRACTOR_3)
            return true;
        return followsTripleTractor(play, held, leadColor, lead.size() / 3);
    case CARD_TYPE_THROW_CARD:
        return !allLed || followThrowSorted(lead, play, held, leadColor, linkFirst);
    default:
        return false;
    }
}

// A follow of the led colour to a triple tractor of `units` triples that is not itself a triple
// tractor: refused while the hand holds such a tractor, then it must hold as many triples as the
// hand can give (up to the lead's), then as many pairs (a triple counts as a pair).
bool GameLogic::followsTripleTractor(const CardList& play, const CardList& hand, int leadColor,
                                     std::size_t units) const
{
    const int need = static_cast<int>(units);
    if (hasChain(hand, leadColor, need, 3))
        return false;
    if (GetSame3Count(play, leadColor) < std::min(need, GetSame3Count(hand, leadColor)))
        return false;
    return GetSame2Count(play, leadColor) >= std::min(need, GetSame2Count(hand, leadColor));
}

bool GameLogic::CheckFollowThrowCard(const CardList& leadCards, const CardList& cards, const CardList& hand,
                                     int leadColor, bool linkFirst) const
{
    if (leadCards.empty() || cards.empty() || leadCards.size() != cards.size())
        return false;
    CardList lead = leadCards;
    CardList play = cards;
    CardList held = hand;
    SortCards(lead);
    SortCards(play);
    SortCards(held);
    return followThrowSorted(lead, play, held, leadColor, linkFirst);
}

bool GameLogic::followThrowSorted(const CardList& lead, const CardList& play, const CardList& held, int leadColor,
                                  bool linkFirst) const
{
    if (lead.empty() || play.empty() || lead.size() != play.size())
        return false;
    ThrowFitResult scratch;
    if (throwFitSorted(lead, play, scratch, linkFirst))
        return true;

    const int mode = linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    // Scratch splits keep their capacity from call to call: validation runs on every selection.
    thread_local SplitedCardsTag sl;
    thread_local SplitedCardsTag sp;
    thread_local SplitedCardsTag sh;
    sl.clear();
    sp.clear();
    sh.clear();
    SplitCards(lead, leadColor, sl, mode);
    SplitCards(play, leadColor, sp, mode);
    SplitCards(held, leadColor, sh, mode);

    // A held triple tractor must be played against a lead that has one.
    if (!sl.Tractors3.empty() && !sh.Tractors3.empty() && sp.Tractors3.empty())
        return false;

    if (!sl.Tractors2.empty()) {
        const bool handHasTractor = !sh.Tractors2.empty() || !sh.Tractors3.empty();
        const bool playHasTractor = !sp.Tractors2.empty() || !sp.Tractors3.empty();
        if (handHasTractor && !playHasTractor)
            return false;
        while (!sl.Tractors2.empty()) {
            const std::size_t a = sl.Tractors2.front().size();
            const std::size_t b = sp.Tractors2.empty() ? 1 : sp.Tractors2.front().size();
            const std::size_t c = sh.Tractors2.empty() ? 1 : sh.Tractors2.front().size();
            if (!sh.Tractors2.empty() && (sp.Tractors2.empty() || (b < c && b < a))) {
                // Only a long enough held triple tractor excuses the missing pair tractor.
                const auto triple = std::find_if(sh.Tractors3.begin(), sh.Tractors3.end(),
                                                 [&](const CardList& t) { return t.size() > a; });
                if (triple == sh.Tractors3.end())
                    return false;
                triple->resize(triple->size() - a);
            }
            if (sp.Tractors2.empty() || sh.Tractors2.empty())
                break;
            // A held tractor shorter than the lead's is used up by this answer as the play's is;
            // counting it again below would refuse every play of a hand that has no other pairs.
            if (a < c) {
                sh.Tractors2.front().resize(c - a);
                sortLongestFirst(sh.Tractors2);
            } else {
                sh.Tractors2.erase(sh.Tractors2.begin());
            }
            if (a < b) {
                sp.Tractors2.front().resize(b - a);
                sortLongestFirst(sp.Tractors2);
            } else {
                sp.Tractors2.erase(sp.Tractors2.begin());
            }
            sl.Tractors2.erase(sl.Tractors2.begin());
            if (sh.Tractors2.empty())
                break;
        }
    }

    auto tripleUnits = [](const SplitedCardsTag& s) { return s.Triples.size() + units(s.Tractors3); };
    auto pairUnits = [](const SplitedCardsTag& s) { return s.Pairs.size() + units(s.Tractors2); };
    if (!sl.Triples.empty() && tripleUnits(sp) < tripleUnits(sh) && tripleUnits(sp) < tripleUnits(sl))
        return false;
    const std::size_t playUnits = pairUnits(sp) + tripleUnits(sp);
    return !(playUnits < pairUnits(sl) + tripleUnits(sl) && playUnits < pairUnits(sh) + tripleUnits(sh));
}

bool GameLogic::CheckCardsType(const CardList& cards, int cardType) const
{
    if (cards.empty())
        return false;
    const bool oneColour = GetLogicColor(cards.front()) == GetLogicColor(cards.back());
    switch (cardType) {
    case CARD_TYPE_NULL:
        return !oneColour;
    case CARD_TYPE_SINGLE:
        return cards.size() == 1;
    case CARD_TYPE_SAME_2:
        return cards.size() == 2 && cards[0] == cards[1];
    case CARD_TYPE_TRACTOR_2: {
        if (cards.size() < 4 || cards.size() % 2 != 0 || cards[0] != cards[1])
            return false;
        const int top = GetCardLogicValue(cards[0]);
        for (std::size_t i = 1; i < cards.size() / 2; ++i) {
            if (cards[2 * i] != cards[2 * i + 1] || GetCardLogicValue(cards[2 * i]) != top - static_cast<int>(i))
                return false;
        }
        return true;
    }
    case CARD_TYPE_THROW_CARD:
        return cards.size() >= 2 && oneColour;
    default:
        return false;
    }
}

void GameLogic::TableRease(CardList& list, int first, int last)
{
    if (first > last - 1 || last - 1 > static_cast<int>(list.size()) || last - first > static_cast<int>(list.size()))
        return;
    list.erase(list.begin(), list.begin() + (last - first));
}

} // namespace TrelMoor
