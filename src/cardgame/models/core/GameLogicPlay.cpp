// Whether a selection may be played: leads, follows of each lead type and follows of throws.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicFollowCheck.h"
#include "cardgame/models/core/GameLogicUnits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <type_traits>

namespace TrelMoor {

using namespace GameShare;

namespace {

constexpr auto units = [](const auto& tractors) { return tractor_units::unitCount(tractors); };

// Bits set, one step a bit: the sets are small, and without a count instruction in the target
// std::popcount calls the runtime library.
int bitCount(uint64_t bits)
{
    int count = 0;
    for (; bits != 0; bits &= bits - 1)
        ++count;
    return count;
}

} // namespace

bool GameLogic::CanOutCards(const CardList& cards, const CardList& hand, const CardList& leadCards, int ownChair,
                            int turnChair, int firstChair, int leadColor, int leadType, bool linkFirst) const
{
    return canOutCards(cards, hand, leadCards, ownChair, turnChair, firstChair, leadColor, leadType, linkFirst,
                       false);
}

bool GameLogic::CanOutCardsSorted(const CardList& cards, const CardList& hand, const CardList& leadCards,
                                  int ownChair, int turnChair, int firstChair, int leadColor, int leadType,
                                  bool linkFirst) const
{
    return canOutCards(cards, hand, leadCards, ownChair, turnChair, firstChair, leadColor, leadType, linkFirst,
                       true);
}

bool GameLogic::canOutCards(const CardList& cards, const CardList& hand, const CardList& leadCards, int ownChair,
                            int turnChair, int firstChair, int leadColor, int leadType, bool linkFirst,
                            bool sortedOnly) const
{
    if (cards.empty() || turnChair != ownChair)
        return false;
    if (turnChair == firstChair) {
        const SortedCards play(*this, cards);
        return cardsType(play.cards()) != CARD_TYPE_NULL;
    }
    using Reading = FollowCheck::Reading;
    return FollowCheck(*this, hand, leadCards, leadColor, leadType, linkFirst,
                       sortedOnly ? Reading::SortedOnly : Reading::Fastest)
        .accepts(cards);
}

void GameLogic::FollowCheck::writeHandLed() const
{
    // Read through locals: a store of a card byte may alias anything, even the place count.
    const std::size_t places = m_ledPlaces->count;
    const uint8_t* const byPlace = m_ledPlaces->byPlace.data();
    const uint8_t* const counts = m_placeCounts.data();
    uint8_t* out = m_ledCards;
    for (std::size_t place = 0; place < places; ++place) {
        const uint8_t copies = counts[place];
        const uint8_t card = byPlace[place];
        // At most three copies in a real deal: four written at once, the count kept.
        if (copies <= 3) {
            const uint32_t four = card * 0x01010101u;
            std::memcpy(out, &four, sizeof four);
            out += copies;
        } else {
            out = std::fill_n(out, copies, card);
        }
    }
    m_handLed = CardSpan(m_ledCards, static_cast<std::size_t>(out - m_ledCards));
    m_handCounted = m_handLed;
    m_handWritten = true;
}

int GameLogic::FollowCheck::inHand() const
{
    ensureHand();
    if (m_inHand >= 0)
        return m_inHand;
    if (m_handWritten) {
        m_inHand = static_cast<int>(m_handLed.size());
        return m_inHand;
    }
    // Only cards of the led colour count below the other cards' slots, at most 162 of them:
    // each word's byte sum fits in its top byte.
    static_assert(kPlaces <= kOtherCardSlots && kOtherCardSlots % 8 == 0);
    unsigned count = 0;
    for (std::size_t slot = 0; slot < kPlaces; slot += 8) {
        uint64_t word = 0;
        std::memcpy(&word, m_placeCounts.data() + slot, sizeof word);
        count += static_cast<unsigned>((word * 0x0101010101010101u) >> 56);
    }
    m_inHand = static_cast<int>(count);
    return m_inHand;
}

GameLogic::FollowCheck::FollowCheck(const GameLogic& logic, const CardList& hand, const CardList& lead,
                                    int leadColor, int leadType, bool linkFirst, Reading reading)
    : m_logic(logic), m_leadColor(leadColor), m_leadType(leadType), m_linkFirst(linkFirst), m_leadSize(lead.size())
{
    const bool known = leadColor >= 0 && leadColor <= LOGIC_CARD_COLOR_MAIN;
    const auto colour = static_cast<std::size_t>(known ? leadColor : LOGIC_CARD_COLOR_NULL);
    m_slotOf = logic.m_countSlot[colour].data();
    m_places = &logic.m_colourCards[colour];
    if (reading == Reading::SortedOnly) {
        sortHand(hand);
        sortLead(lead);
        m_inLead = static_cast<int>(m_leadLed.size());
        return;
    }
    const bool seldomAsked =
        leadType == CARD_TYPE_SINGLE || leadType == CARD_TYPE_SAME_2 || leadType == CARD_TYPE_SAME_3;
    if (seldomAsked && hand.size() <= SortedCards::kInline) {
        if (!hand.empty())
            std::memcpy(m_handCopy, hand.data(), hand.size());
        m_handSize = hand.size();
        m_handPending = true;
    } else {
        readHand(hand);
    }

    m_leadAllLed = m_leadSize <= SortedCards::kInline && allLed(lead);
    if (m_leadAllLed) {
        rules_detail::copyCards(lead.data(), m_leadSize, m_leadCopy);
        m_inLead = static_cast<int>(m_leadSize);
    } else {
        sortLead(lead);
        m_inLead = static_cast<int>(m_leadLed.size());
    }
}

void GameLogic::FollowCheck::readHand(CardSpan hand) const
{
    if (!countHand(hand))
        sortHand(hand);
}

void GameLogic::FollowCheck::sortHand(CardSpan hand) const
{
    const CardSpan held = m_sortedHand.emplace(m_logic, hand).cards();
    const auto [handBegin, handEnd] = m_logic.colourStretch(held, m_leadColor);
    m_handLed = held.subspan(handBegin, handEnd - handBegin);
    m_handCounted = held;
    m_handWritten = true;
}

void GameLogic::FollowCheck::sortLead(CardSpan cards) const
{
    const CardSpan sorted = m_lead.emplace(m_logic, cards).cards();
    const auto [begin, end] = m_logic.colourStretch(sorted, m_leadColor);
    m_leadLed = sorted.subspan(begin, end - begin);
}

bool GameLogic::FollowCheck::allLed(CardSpan cards) const
{
    // The led colour's places come before every other slot, below 64.
    static_assert(kPlaces <= 64 && kOtherCardSlots >= 64);
    unsigned slots = 0;
    for (const uint8_t card : cards)
        slots |= m_slotOf[card];
    return slots < 64;
}

bool GameLogic::FollowCheck::ledSets(CardSpan cards, PlaceSets& out) const
{
    const uint8_t* const slotOf = m_slotOf;
    // Each place's count in two bit planes, added to one card at a time.
    uint64_t low = 0;
    uint64_t high = 0;
    uint64_t more = 0;
    unsigned slots = 0;
    for (const uint8_t card : cards) {
        const unsigned slot = slotOf[card];
        slots |= slot;
        const uint64_t carry = low & (uint64_t{1} << (slot & 63));
        low ^= uint64_t{1} << (slot & 63);
        more |= high & carry;
        high ^= carry;
    }
    out = {low | high, high, low & high};
    return slots < 64 && more == 0;
}

[[gnu::always_inline]] inline const GameLogic::FollowCheck::PlaceSets* GameLogic::FollowCheck::handSets() const
{
    ensureHand();
    if (m_handSetsMade < 0) {
        m_handSetsMade = 0;
        if (!m_ledPlaces)
            return nullptr;
        // Eight counts at a time, each at most three: its two bits give the three sets. Counts
        // past the colour's places are zero.
        constexpr uint64_t kLowBits = 0x0101010101010101u;
        auto gather = [](uint64_t lowBits) { return (lowBits * 0x0102040810204080u) >> 56; }; // byte i to bit i
        uint64_t low = 0;
        uint64_t high = 0;
        for (std::size_t base = 0; base < m_ledPlaces->count; base += 8) {
            uint64_t word = 0;
            std::memcpy(&word, m_placeCounts.data() + base, sizeof word);
            if ((word & ~(3 * kLowBits)) != 0)
                return nullptr;
            low |= gather(word & kLowBits) << base;
            high |= gather((word >> 1) & kLowBits) << base;
        }
        m_handSets = {low | high, high, low & high};
        m_handSetsMade = 1;
    }
    return m_handSetsMade == 1 ? &m_handSets : nullptr;
}

bool GameLogic::FollowCheck::chainIn(uint64_t places, int length) const
{
    if (length < 2)
        return false;
    if (m_leadColor != LOGIC_CARD_COLOR_MAIN) {
        // Outside trump the logic values fall by one from place to place: a run of neighbours.
        uint64_t run = places;
        for (int i = 1; i < length && run != 0; ++i)
            run &= places >> i;
        return run != 0;
    }
    rules_detail::StrictChain chain(m_logic, length, 1);
    for (; places != 0; places &= places - 1)
        if (chain.close(lowestCard(places), 1))
            return true;
    return false;
}

int GameLogic::FollowCheck::typeOf(const PlaceSets& play, std::size_t size) const
{
    if (size == 1)
        return CARD_TYPE_SINGLE;
    if ((play.once & (play.once - 1)) == 0)
        return size == 2 ? CARD_TYPE_SAME_2 : size == 3 ? CARD_TYPE_SAME_3 : CARD_TYPE_NULL;
    // One colour: a tractor when every card is held as often as the highest, two or three times,
    // and each logic value is one below the one before.
    const bool pairs = play.twice == play.once && play.thrice == 0;
    const bool triples = play.thrice == play.once;
    if (!pairs && !triples)
        return CARD_TYPE_THROW_CARD;
    uint64_t places = play.once;
    if (m_leadColor != LOGIC_CARD_COLOR_MAIN) {
        places >>= std::countr_zero(places);
        if ((places & (places + 1)) != 0)
            return CARD_TYPE_THROW_CARD;
    } else {
        int previous = m_logic.GetCardLogicValue(lowestCard(places));
        for (places &= places - 1; places != 0; places &= places - 1) {
            const int value = m_logic.GetCardLogicValue(lowestCard(places));
            if (previous - value != 1)
                return CARD_TYPE_THROW_CARD;
            previous = value;
        }
    }
    return pairs ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_TRACTOR_3;
}

namespace {

// The chains of one kind of unit outside trump, where logic values fall by one from place to
// place: each run of two or more neighbouring places is a tractor. Answers the units left plain.
template <typename Tractors>
uint32_t runsOf(uint64_t units, Tractors& tractors)
{
    const uint64_t alone = units & ~(units << 1) & ~(units >> 1);
    for (uint64_t starts = units & ~(units << 1) & (units >> 1); starts != 0; starts &= starts - 1) {
        const uint64_t run = ~(units >> std::countr_zero(starts));
        tractors.push_back(UnitCount{static_cast<uint32_t>(std::countr_zero(run))});
    }
    return static_cast<uint32_t>(bitCount(alone));
}

} // namespace

// In trump the off-suit level cards share a logic value: the units are chained one by one.
template <typename Tractors>
void GameLogic::FollowCheck::chainShape(uint64_t units, UnitCount& plain, Tractors& tractors) const
{
    rules_detail::ChainCount chain;
    for (; units != 0; units &= units - 1)
        chain.add(m_logic.GetCardLogicValue(lowestCard(units)), tractors);
    chain.close(tractors);
    plain.count = chain.plain;
}

bool GameLogic::FollowCheck::shapeOf(const PlaceSets& cards, SplitShape& out) const
{
    const uint64_t pairs = cards.twice & ~cards.thrice;
    out.Singles.count = static_cast<uint32_t>(bitCount(cards.once & ~cards.twice));
    if (m_leadColor != LOGIC_CARD_COLOR_MAIN) {
        out.Pairs.count = runsOf(pairs, out.Tractors2);
        out.Triples.count = cards.thrice != 0 ? runsOf(cards.thrice, out.Tractors3) : 0;
    } else {
        chainShape(pairs, out.Pairs, out.Tractors2);
        chainShape(cards.thrice, out.Triples, out.Tractors3);
    }
    tractor_units::sortLongestFirst(out.Tractors2);
    tractor_units::sortLongestFirst(out.Tractors3);
    return !out.Tractors2.overflowed() && !out.Tractors3.overflowed();
}

// SplitCards' shape in linked mode, for a plain suit only (where neighbouring places are
// neighbouring logic values): triple tractors first, then pair tractors of what is left (a
// triple beside them lends a pair, its third card stays single), then the rest grouped.
bool GameLogic::FollowCheck::linkedShapeOf(const PlaceSets& cards, SplitShape& out) const
{
    auto runPlaces = [](uint64_t units) {
        const uint64_t paired = units & ((units << 1) | (units >> 1));
        return paired; // places in a run of two or more
    };
    runsOf(cards.thrice, out.Tractors3);
    const uint64_t inTriples = runPlaces(cards.thrice);
    const uint64_t pairUnits = cards.twice & ~inTriples;
    runsOf(pairUnits, out.Tractors2);
    const uint64_t inPairs = runPlaces(pairUnits);
    const uint64_t rest = ~(inTriples | inPairs);
    out.Triples.count = static_cast<uint32_t>(bitCount(cards.thrice & rest));
    out.Pairs.count = static_cast<uint32_t>(bitCount(cards.twice & ~cards.thrice & rest));
    out.Singles.count =
        static_cast<uint32_t>(bitCount((cards.once & ~cards.twice & rest) | (cards.thrice & inPairs)));
    tractor_units::sortLongestFirst(out.Tractors2);
    tractor_units::sortLongestFirst(out.Tractors3);
    return !out.Tractors2.overflowed() && !out.Tractors3.overflowed();
}

// The hand's shape by the led colour: straight from the counts by place where the hand was
// counted (a place with copies is a group of identical cards, in sorted order).
bool GameLogic::FollowCheck::shapeHand(SplitShape& out, int mode) const
{
    ensureHand();
    if (m_handWritten || mode == CARD_TYPE_TRACTOR_2 || m_leadColor == LOGIC_CARD_COLOR_NULL)
        return m_logic.shapeOfStretch<InlineCardsSplit>(handLed(), m_leadColor, out, mode);
    rules_detail::ShapeCount<SplitShape> shape(m_logic, out);
    for (std::size_t place = 0; place < m_ledPlaces->count; ++place)
        if (const uint8_t copies = m_placeCounts[place])
            shape.group(m_ledPlaces->byPlace[place], copies);
    return shape.finish();
}

// Where the hand was counted by place, its cards of the led colour are those places' groups of
// identical cards in sorted order, and the questions below are answered from the counts without
// writing the cards out.
template <typename Visit>
bool GameLogic::FollowCheck::anyLedGroup(Visit visit) const
{
    const std::size_t places = m_ledPlaces->count;
    for (std::size_t place = 0; place < places; ++place)
        if (const uint8_t copies = m_placeCounts[place]; copies != 0 && visit(m_ledPlaces->byPlace[place], copies))
            return true;
    return false;
}

bool GameLogic::FollowCheck::handHasPair() const
{
    if (m_handHasPair < 0) {
        const PlaceSets* const held = handSets();
        const bool has = held ? held->twice != 0
            : m_handWritten   ? m_logic.hasSame2(handCounted(), m_leadColor)
                              : anyLedGroup([](uint8_t, std::size_t copies) { return copies >= 2; });
        m_handHasPair = has ? 1 : 0;
    }
    return m_handHasPair == 1;
}

int GameLogic::FollowCheck::handUnits(std::size_t unit) const
{
    if (const PlaceSets* const held = handSets())
        return bitCount(unit == 2 ? held->twice : held->thrice);
    if (m_handWritten)
        return m_logic.collectSameCards<CardList>(handCounted(), m_leadColor, unit, nullptr);
    int units = 0;
    anyLedGroup([&](uint8_t, std::size_t copies) {
        units += static_cast<int>(copies / unit);
        return false;
    });
    return units;
}

int GameLogic::FollowCheck::handPairs() const
{
    if (m_handPairs < 0)
        m_handPairs = handUnits(2);
    return m_handPairs;
}

int GameLogic::FollowCheck::handTriples() const
{
    if (m_handTriples < 0)
        m_handTriples = handUnits(3);
    return m_handTriples;
}

bool GameLogic::FollowCheck::handHasTractor(int pairs) const
{
    if (m_handHasTractor < 0) {
        bool has = false;
        if (const PlaceSets* const held = handSets()) {
            has = chainIn(held->twice, pairs);
        } else if (m_handWritten) {
            has = m_logic.hasChain(handCounted(), m_leadColor, pairs, 2);
        } else if (pairs >= 2) {
            rules_detail::StrictChain chain(m_logic, pairs, 2);
            has = anyLedGroup([&](uint8_t card, std::size_t copies) { return chain.close(card, copies); });
        }
        m_handHasTractor = has ? 1 : 0;
    }
    return m_handHasTractor == 1;
}

bool GameLogic::FollowCheck::accepts(const CardList& cards) const
{
    if (cards.empty() || cards.size() != m_leadSize)
        return false;
    PlaceSets play;
    if (m_leadAllLed && ledSets(cards, play))
        return acceptsLed(play, cards);
    return acceptsSorted(cards);
}

// The rules of each lead type, once the play has passed those on colours. The play answers
// hasPair(), pairs() (of the led colour), allLed(), followsTripleTractor() and followsThrow().
template <typename Play>
bool GameLogic::FollowCheck::byLeadType(int type, const Play& play) const
{
    switch (m_leadType) {
    case CARD_TYPE_SINGLE:
        return true;
    case CARD_TYPE_SAME_2:
        return !(type == CARD_TYPE_THROW_CARD && handHasPair());
    case CARD_TYPE_SAME_3:
        if (type != CARD_TYPE_THROW_CARD)
            return true;
        if (handTriples() > 0)
            return false;
        return !(handHasPair() && !play.hasPair());
    case CARD_TYPE_TRACTOR_2: {
        // A triple tractor (three packs) is no pair tractor: it is checked like any other shape.
        if (type != CARD_TYPE_THROW_CARD && type != CARD_TYPE_TRACTOR_3)
            return true;
        const int pairs = static_cast<int>(m_leadSize / 2);
        if (handHasTractor(pairs))
            return false;
        const int inPlayPairs = play.pairs();
        return !(inPlayPairs < pairs && inPlayPairs < handPairs());
    }
    case CARD_TYPE_TRACTOR_3:
        if (!play.allLed() || type == CARD_TYPE_TRACTOR_3)
            return true;
        return play.followsTripleTractor();
    case CARD_TYPE_THROW_CARD:
        return !play.allLed() || play.followsThrow();
    default:
        return false;
    }
}

bool GameLogic::FollowCheck::acceptsLed(const PlaceSets& play, const CardList& cards) const
{
    // The play and the lead hold as many cards as each other, all of the led colour: of the
    // rules on colours only the one on plays of no type is left.
    const std::size_t size = cards.size();
    const int type = typeOf(play, size);
    if (type == CARD_TYPE_NULL && inHand() > static_cast<int>(size))
        return false;
    struct LedPlay {
        const FollowCheck& check;
        const PlaceSets& sets;
        const CardList& cards;
        bool hasPair() const { return sets.twice != 0; }
        int pairs() const { return bitCount(sets.twice); }
        bool allLed() const { return true; }
        bool followsTripleTractor() const { return check.followsTripleTractorLed(sets, cards); }
        bool followsThrow() const { return check.followsThrowLed(sets, cards); }
    };
    return byLeadType(type, LedPlay{*this, play, cards});
}

// As followsTripleTractor reads the sorted cards.
bool GameLogic::FollowCheck::followsTripleTractorLed(const PlaceSets& play, const CardList& cards) const
{
    const PlaceSets* const held = handSets();
    if (!held) {
        const SortedCards sorted(m_logic, cards);
        return m_logic.followsTripleTractor(sorted.cards(), handCounted(), m_leadColor, m_leadSize / 3);
    }
    const int need = static_cast<int>(m_leadSize / 3);
    if (chainIn(held->thrice, need))
        return false;
    if (bitCount(play.thrice) < std::min(need, bitCount(held->thrice)))
        return false;
    return bitCount(play.twice) >= std::min(need, bitCount(held->twice));
}

bool GameLogic::FollowCheck::acceptsSorted(const CardList& cards) const
{
    const SortedCards sortedPlay(m_logic, cards);
    const CardSpan play = sortedPlay.cards();
    const int type = m_logic.cardsType(play);
    if (play.size() != m_leadSize)
        return false;

    // Play as many cards of the led colour as the lead and the hand allow.
    const auto [playBegin, playEnd] = m_logic.colourStretch(play, m_leadColor);
    const int inPlay = static_cast<int>(playEnd - playBegin);
    if (m_inLead > inPlay && inHand() > inPlay)
        return false;
    const int firstColour = m_logic.GetLogicColor(play.front());
    if ((type == m_leadType || type == CARD_TYPE_THROW_CARD) && firstColour != m_leadColor && inHand() > 0)
        return false;
    if (type == CARD_TYPE_NULL && inHand() > inPlay)
        return false;

    struct SortedPlay {
        const FollowCheck& check;
        CardSpan cards;
        CardSpan led; // the play's stretch of the led colour
        bool hasPair() const { return check.m_logic.hasSame2(cards, check.m_leadColor); }
        int pairs() const { return check.m_logic.collectSameCards<CardList>(cards, check.m_leadColor, 2, nullptr); }
        bool allLed() const
        {
            return check.m_logic.GetLogicColor(cards.front()) == check.m_leadColor
                && check.m_logic.GetLogicColor(cards.back()) == check.m_leadColor;
        }
        bool followsTripleTractor() const
        {
            return check.m_logic.followsTripleTractor(cards, check.handCounted(), check.m_leadColor,
                                                      check.m_leadSize / 3);
        }
        bool followsThrow() const { return check.followsThrow(cards, led); }
    };
    return byLeadType(type, SortedPlay{*this, play, play.subspan(playBegin, playEnd - playBegin)});
}

bool GameLogic::FollowCheck::followsThrow(CardSpan play, CardSpan playLed) const
{
    const CardSpan lead = this->lead();
    const CardSpan leadLed = m_leadLed;
    const int ownColour = m_logic.GetLogicColor(lead.front());
    const bool ownIsLed = ownColour == m_leadColor;
    if (!m_throwShapes) {
        ThrowShapes& shapes = m_throwShapes.emplace();
        const int mode = m_linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
        // The lead's stretch of the led colour is known; of its own colour only when that is the led one.
        const bool ownShaped = ownIsLed
            ? m_logic.shapeOfStretch<InlineCardsSplit>(leadLed, ownColour, shapes.leadOwn, mode)
            : m_logic.shapeInto<InlineCardsSplit>(lead, ownColour, shapes.leadOwn, mode);
        shapes.inPlace = ownShaped
            && (ownIsLed || m_logic.shapeOfStretch<InlineCardsSplit>(leadLed, m_leadColor, shapes.leadLed, mode))
            && shapeHand(shapes.hand, mode);
    }
    const ThrowShapes& shapes = *m_throwShapes;
    if (shapes.inPlace) {
        const int follows = m_logic.followThrowShaped<InlineCardsSplit>(
            lead, play, playLed, m_leadColor, m_linkFirst, shapes.leadOwn,
            ownIsLed ? shapes.leadOwn : shapes.leadLed, shapes.hand);
        if (follows >= 0)
            return follows == 1;
    }
    return m_logic.followThrowWith<SplitedCardsTag>(lead, play, handLed(), m_leadColor, m_linkFirst) == 1;
}

// A follow of the led colour to a triple tractor of `units` triples that is not itself a triple
// tractor: refused while the hand holds such a tractor, then it must hold as many triples as the
// hand can give (up to the lead's), then as many pairs (a triple counts as a pair).
bool GameLogic::followsTripleTractor(CardSpan play, CardSpan hand, int leadColor, std::size_t units) const
{
    const int need = static_cast<int>(units);
    if (hasChain(hand, leadColor, need, 3))
        return false;
    if (collectSameCards<CardList>(play, leadColor, 3, nullptr)
        < std::min(need, collectSameCards<CardList>(hand, leadColor, 3, nullptr)))
        return false;
    return collectSameCards<CardList>(play, leadColor, 2, nullptr)
        >= std::min(need, collectSameCards<CardList>(hand, leadColor, 2, nullptr));
}

bool GameLogic::CheckFollowThrowCard(const CardList& leadCards, const CardList& cards, const CardList& hand,
                                     int leadColor, bool linkFirst) const
{
    if (leadCards.empty() || cards.empty() || leadCards.size() != cards.size())
        return false;
    const SortedCards lead(*this, leadCards);
    const SortedCards play(*this, cards);
    const SortedCards held(*this, hand);
    return followThrowSorted(lead.cards(), play.cards(), held.cards(), leadColor, linkFirst);
}

bool GameLogic::followThrowSorted(CardSpan lead, CardSpan play, CardSpan held, int leadColor, bool linkFirst) const
{
    const int inPlace = followThrowWith<InlineCardsSplit>(lead, play, held, leadColor, linkFirst);
    if (inPlace >= 0)
        return inPlace == 1;
    return followThrowWith<SplitedCardsTag>(lead, play, held, leadColor, linkFirst) == 1;
}

namespace {

// From here on only the tractors' lengths count: working copies of those, not of the tractors.
template <typename Tractors>
using LengthsOf = std::conditional_t<isInlineList<Tractors>, InlineList<std::size_t, 16>, std::vector<std::size_t>>;

template <typename Tractors>
LengthsOf<Tractors> lengthsOf(const Tractors& tractors)
{
    LengthsOf<Tractors> lengths;
    for (const auto& tractor : tractors)
        lengths.push_back(tractor.size());
    return lengths;
}

// Longest first after the front one shrank; equal lengths are all alike.
template <typename Lengths>
void frontShrank(Lengths& lengths)
{
    for (std::size_t i = 1; i < lengths.size() && lengths[i] > lengths[i - 1]; ++i)
        std::swap(lengths[i], lengths[i - 1]);
}

template <typename Lengths>
std::size_t sum(const Lengths& lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), std::size_t{0});
}

// The follow rules of a throw the play does not fit, with the lead, the play and the hand split
// by the led colour.
template <typename Split>
bool followsThrowStructure(const Split& sl, const Split& sp, const Split& sh)
{
    // A held triple tractor must be played against a lead that has one.
    if (!sl.Tractors3.empty() && !sh.Tractors3.empty() && sp.Tractors3.empty())
        return false;

    auto lead2 = lengthsOf(sl.Tractors2);
    auto play2 = lengthsOf(sp.Tractors2);
    auto held2 = lengthsOf(sh.Tractors2);
    auto held3 = lengthsOf(sh.Tractors3);
    std::size_t leadPairsLeft = 0;
    if (!lead2.empty()) {
        const bool handHasTractor = !held2.empty() || !held3.empty();
        const bool playHasTractor = !play2.empty() || !sp.Tractors3.empty();
        if (handHasTractor && !playHasTractor)
            return false;
        while (!lead2.empty()) {
            const std::size_t a = lead2.front();
            const std::size_t b = play2.empty() ? 1 : play2.front();
            const std::size_t c = held2.empty() ? 1 : held2.front();
            if (!held2.empty() && (play2.empty() || (b < c && b < a))) {
                // Only a long enough held triple tractor excuses the missing pair tractor.
                const auto triple = std::find_if(held3.begin(), held3.end(), [&](std::size_t t) { return t > a; });
                if (triple == held3.end())
                    return false;
                *triple -= a;
            }
            if (play2.empty() || held2.empty())
                break;
            // A held tractor shorter than the lead's is used up by this answer as the play's is;
            // counting it again below would refuse every play of a hand that has no other pairs.
            if (a < c) {
                held2.front() = c - a;
                frontShrank(held2);
            } else {
                held2.erase(held2.begin());
            }
            if (a < b) {
                play2.front() = b - a;
                frontShrank(play2);
            } else {
                play2.erase(play2.begin());
            }
            // A play tractor shorter than the lead's answers only that many units: the rest of the
            // lead's still asks for a tractor, or for a pair when one unit is left, or a play
            // without them would pass.
            if (b + 1 < a) {
                lead2.front() = a - b;
                frontShrank(lead2);
            } else {
                leadPairsLeft += b < a ? 1 : 0;
                lead2.erase(lead2.begin());
            }
            if (held2.empty())
                break;
        }
    }

    const std::size_t leadTriples = sl.Triples.size() + units(sl.Tractors3);
    const std::size_t playTriples = sp.Triples.size() + units(sp.Tractors3);
    const std::size_t heldTriples = sh.Triples.size() + sum(held3);
    if (!sl.Triples.empty() && playTriples < heldTriples && playTriples < leadTriples)
        return false;
    const std::size_t playUnits = sp.Pairs.size() + sum(play2) + playTriples;
    return !(playUnits < sl.Pairs.size() + leadPairsLeft + sum(lead2) + leadTriples
             && playUnits < sh.Pairs.size() + sum(held2) + heldTriples);
}

} // namespace

namespace {

// The shapes that go with a form of card split: held in place with it, or on the heap.
template <typename CardSplit>
using ShapeFor = std::conditional_t<isInlineList<typename CardSplit::Units>, SplitShape, HeapSplitShape>;

} // namespace

template <typename CardSplit>
int GameLogic::followThrowWith(CardSpan lead, CardSpan play, CardSpan held, int leadColor, bool linkFirst) const
{
    if (lead.empty() || play.empty() || lead.size() != play.size())
        return 0;
    const int mode = linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    const int ownColour = GetLogicColor(lead.front());
    ShapeFor<CardSplit> leadOwn;
    ShapeFor<CardSplit> leadLed;
    ShapeFor<CardSplit> hand;
    if (!shapeInto<CardSplit>(lead, ownColour, leadOwn, mode)
        || (ownColour != leadColor && !shapeInto<CardSplit>(lead, leadColor, leadLed, mode))
        || !shapeInto<CardSplit>(held, leadColor, hand, mode))
        return -1;
    const auto [playBegin, playEnd] = colourStretch(play, leadColor);
    return followThrowShaped<CardSplit>(lead, play, play.subspan(playBegin, playEnd - playBegin), leadColor,
                                        linkFirst, leadOwn, ownColour == leadColor ? leadOwn : leadLed, hand);
}

template <typename CardSplit, typename Shape>
int GameLogic::followThrowShaped(CardSpan lead, CardSpan play, CardSpan playLed, int leadColor, bool linkFirst,
                                 const Shape& leadOwn, const Shape& leadLed, const Shape& hand) const
{
    if (lead.empty() || play.empty() || lead.size() != play.size())
        return 0;
    // The fit reads the play's stretch of its first card's colour: the led one's when that leads.
    const int playColour = GetLogicColor(play.front());
    CardSpan playOwn = playLed;
    if (playColour != leadColor) {
        const auto [begin, end] = colourStretch(play, playColour);
        playOwn = play.subspan(begin, end - begin);
    }
    CardSplit fitSplit;
    ThrowFitResult scratch;
    const int fit = throwFitWith(lead, play, playOwn, scratch, linkFirst, leadOwn, fitSplit);
    if (fit != 0)
        return fit;

    // The throw fit split the play by its first card's colour on two-pack tables: reuse that
    // where it is the led colour.
    const int mode = linkFirst ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL;
    Shape playShape;
    if (m_packCount == 2 && playColour == leadColor) {
        if (!rules_detail::shapeOfSplit(fitSplit, playShape))
            return -1;
    } else if (!shapeOfStretch<CardSplit>(playLed, leadColor, playShape, mode)) {
        return -1;
    }
    return followsThrowStructure(leadLed, playShape, hand) ? 1 : 0;
}

// A throw follow with the play, the lead and the hand all read as sets of the led colour: their
// shapes in grouping mode answer both the fit and the structure rules.
bool GameLogic::FollowCheck::followsThrowLed(const PlaceSets& play, const CardList& cards) const
{
    // A play that holds the hand's pairs and triples of the led colour, and no others, has the
    // hand's structure in either mode (single cards join no tractor): the structure rules are
    // met, whatever the fit.
    const PlaceSets* const held = handSets();
    if (held && play.twice == held->twice && play.thrice == held->thrice)
        return true;
    // Linked shapes are read from sets in a plain suit only: in trump the off-suit level cards
    // share a logic value, and linking them is left to the sorted reading.
    const bool linked = m_linkFirst;
    if (!linked || m_leadColor != LOGIC_CARD_COLOR_MAIN) {
        const auto shapeFrom = [&](const PlaceSets& sets, SplitShape& out) {
            return linked ? linkedShapeOf(sets, out) : shapeOf(sets, out);
        };
        if (!m_ledShapes) {
            LedShapes& shapes = m_ledShapes.emplace();
            PlaceSets lead;
            shapes.inPlace = ledSets(CardSpan(m_leadCopy, m_leadSize), lead) && shapeFrom(lead, shapes.lead)
                && (held ? shapeFrom(*held, shapes.hand)
                         : shapeHand(shapes.hand, linked ? CARD_TYPE_TRACTOR_2 : CARD_TYPE_NULL));
        }
        const LedShapes& shapes = *m_ledShapes;
        SplitShape playShape;
        if (shapes.inPlace && shapeFrom(play, playShape)) {
            const int fit = fitsLed(play, playShape, cards);
            if (fit >= 0)
                return fit == 1 || followsThrowStructure(shapes.lead, playShape, shapes.hand);
        }
    }
    // All of the led colour: the whole play is its stretch of that colour.
    const SortedCards sorted(m_logic, cards);
    return followsThrow(sorted.cards(), sorted.cards());
}

int GameLogic::FollowCheck::fitsLed(const PlaceSets& play, const SplitShape& playShape, const CardList& cards) const
{
    const SplitShape& leadShape = m_ledShapes->lead;
    if (m_logic.m_packCount == 2)
        return shapeFits(leadShape, playShape) ? 1 : 0;
    // The slot fit's first refusal, as throwFitWith makes it: outside trump the fit values fall by
    // one from place to place as well, so neighbouring values are neighbouring places.
    const bool pairTractorLead =
        leadShape.Triples.empty() && leadShape.Tractors3.empty() && !leadShape.Tractors2.empty();
    if (pairTractorLead && m_leadColor != LOGIC_CARD_COLOR_MAIN && (play.twice & (play.twice >> 1)) == 0) {
        const int hi = m_logic.GetCardFitValue(lowestCard(play.once));
        const int lo = m_logic.GetCardFitValue(lowestCard(uint64_t{1} << (63 - std::countl_zero(play.once))));
        const int slots = hi - lo + 1;
        const int rangeFirst = m_logic.m_levelFitLow - lo + 1;
        const int rangeSecond = m_logic.m_levelFitHigh - lo + 1;
        constexpr int kSlotsInPlace = 32; // the slot fit's working lists
        if (slots <= kSlotsInPlace && (rangeSecond < 1 || rangeFirst > slots))
            return 0;
    }
    const SortedCards sorted(m_logic, cards);
    InlineCardsSplit fitSplit;
    ThrowFitResult scratch;
    return m_logic.throwFitWith(lead(), sorted.cards(), sorted.cards(), scratch, m_linkFirst, leadShape, fitSplit);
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
