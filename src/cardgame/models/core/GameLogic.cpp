/*
 * Turns the trump colour and the level rank into tables covering all 256 card bytes, then sorts
 * and compares cards with their help. Changing the colour recomputes the suit weights and then the
 * card tables; changing the level recomputes only the card tables, since the weights don't depend
 * on it. Sorting works on places in a fixed order of all bytes, where place 0 is the highest card.
 * Comparing a play sorts a copy first, because its front card then stands for the whole play.
 */
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicUnits.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace TrelMoor {

using namespace GameShare;

namespace {

constexpr int W = CARD_COLOR_SORT_WEIGHT;

int colourIndexOf(uint8_t card) { return Card::color(card) >> 4; }

// Packs a key of at most 24 bits with the card byte, which breaks ties so equal keys come out in
// a fixed order.
template <typename KeyOf>
uint32_t packedKey(KeyOf keyOf, uint8_t card)
{
    // The 1024 keeps slightly negative keys from wrapping. Key 20 with card byte 53 gives 1044 *
    // 256 + 53 = 267317, and the low byte gives the card back.
    return (static_cast<uint32_t>(keyOf(card) + 1024) << 8) | card;
}

template <typename KeyOf>
void sortByKey(CardList& cards, bool ascending, KeyOf keyOf)
{
    // Hands are mostly sorted already: check that first, it costs one key per card.
    auto packed = [&](uint8_t card) { return packedKey(keyOf, card); };
    bool inOrder = true;
    for (std::size_t i = 1; inOrder && i < cards.size(); ++i)
        inOrder = ascending ? packed(cards[i - 1]) <= packed(cards[i]) : packed(cards[i - 1]) >= packed(cards[i]);
    if (inOrder)
        return;
    constexpr std::size_t kInline = 64;
    // Lists of up to 64 cards sort on the stack; only longer ones allocate.
    uint32_t inlineKeys[kInline];
    std::vector<uint32_t> heapKeys;
    uint32_t* keys = inlineKeys;
    if (cards.size() > kInline) {
        heapKeys.resize(cards.size());
        keys = heapKeys.data();
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        keys[i] = packed(cards[i]);
    if (ascending)
        std::sort(keys, keys + cards.size());
    else
        std::sort(keys, keys + cards.size(), [](uint32_t a, uint32_t b) { return a > b; });
    for (std::size_t i = 0; i < cards.size(); ++i)
        cards[i] = static_cast<uint8_t>(keys[i] & 0xFF);
}

} // namespace

GameLogic::GameLogic()
{
    UpdateSortWeight();
}

// --- Trump settings ---

void GameLogic::SetMainColor(uint8_t colour)
{
    // A rebuild goes over all 256 bytes and sorts them, so setting the same colour again skips it.
    if (m_mainColor == colour)
        return;
    m_mainColor = colour;
    UpdateSortWeight();
}

uint8_t GameLogic::GetMainColor() const
{
    return m_mainColor == kNoColour ? Card::CARD_COLOR_NULL : static_cast<uint8_t>(m_mainColor);
}

void GameLogic::SetMainColor1(const CardList& callCards)
{
    // With three packs, or when every call needs a joker, the server's messages set the trump colour.
    if (callCards.empty() || m_packCount != 2 || m_callCardWithKing)
        return;
    // A single card or a pair of equal cards names a suit; two different cards, such as two jokers
    // of different kinds, leave no trump colour.
    const bool oneColour = callCards.size() == 1 || callCards[0] == callCards[1];
    SetMainColor(oneColour ? Card::color(callCards[0]) : Card::CARD_COLOR_NULL);
}

void GameLogic::SetMainValue(int step)
{
    m_mainValue = CalcuStepValue(step);
    updateCardValues();
}

void GameLogic::SetPackCount(int count)
{
    // Counts outside 1 to 3 fall back to two packs. The card tables don't depend on the count, so
    // nothing is rebuilt.
    m_packCount = (count <= 0 || count > 3) ? 2 : count;
}

// Gives the trump suit weight 4 * W, the jokers 5 * W and the other suits 1 to 3 times W. With
// trump 3 the order from the top is 3, 4, 1, 2. A trump index outside 1 to 4 leaves the suits in
// plain order.
std::array<int, 6> GameLogic::SortWeights(int trump)
{
    std::array<int, 6> weights{};
    weights[5] = 5 * W;
    int next = 1;
    for (int suit = 1; suit <= 4; ++suit)
        weights[suit] = (suit == trump) ? 4 * W : (next++) * W;
    // Below the trump suit the other suits alternate red and black.
    if (trump == 2)
        std::swap(weights[3], weights[4]);
    else if (trump == 3)
        std::swap(weights[1], weights[2]);
    return weights;
}

void GameLogic::UpdateSortWeight()
{
    // Must come before the card values, which read these weights.
    m_sortWeight = SortWeights(GetMainColor() >> 4);
    updateCardValues();
}

// Folds any step into a rank from 1 to 13: 14 gives 1, 15 gives 2 and 0 gives 13. The second + 13
// is for steps so low that the first remainder is negative.
int GameLogic::CalcuStepValue(int step)
{
    const int r = ((step - 1 + 13) % 13 + 13) % 13;
    return r + 1;
}

// Counts full rounds of 13 from step 2, rounding down: 2 to 14 give 0, 15 gives 1 and 1 gives -1.
// Plain division would round negative steps towards zero.
int GameLogic::CalcuStepTurn(int step)
{
    const int n = step - 2;
    return n >= 0 ? n / 13 : -((-n + 12) / 13);
}

// --- Card values ---

int GameLogic::colourWeight(int colourIndex) const
{
    // The tables are filled for every byte, also those that are no cards, so a colour index can
    // lie beyond the weights.
    return (colourIndex >= 0 && colourIndex < static_cast<int>(m_sortWeight.size())) ? m_sortWeight[colourIndex] : 0;
}

bool GameLogic::isLevelCard(uint8_t card) const
{
    return Card::value(card) == m_mainValue;
}

// Jokers, the trump suit and the level cards of all suits form one trump group. With spades trump
// and level 5, the heart five belongs to it and not to hearts.
int GameLogic::logicColorOf(uint8_t card) const
{
    if (card == Card::CARD_BJOKER || card == Card::CARD_RJOKER)
        return LOGIC_CARD_COLOR_MAIN;
    if (static_cast<int>(Card::color(card)) == m_mainColor || isLevelCard(card))
        return LOGIC_CARD_COLOR_MAIN;
    const int suit = colourIndexOf(card);
    return suit <= LOGIC_CARD_COLOR_HEI_TAO ? suit : LOGIC_CARD_COLOR_NULL;
}

// Places a card for display order: the suit's weight sets the band and the rank the place inside
// it, with the ace as 14.
int GameLogic::sortValueOf(uint8_t card) const
{
    const int r = Card::value(card);
    const int w = colourWeight(colourIndexOf(card));
    if (!isLevelCard(card)) {
        int value = r > 13 ? r + 20 : r;
        if (r == Card::CARD_VALUE_A)
            value += 13;
        return value + w;
    }
    const int trump = GetMainColor() >> 4;
    // Level cards go just above the trump ace, ordered by suit. With trump suit 4 they get 4 * W +
    // 15 to 4 * W + 18, the trump suit's own highest. Without a trump colour they use the jokers'
    // band.
    return w / W + 14 + (trump != 0 ? colourWeight(trump) : 5 * W);
}

// Playing strength within a colour group. With level 5, four stays 4, six becomes 5, the king 12
// and the ace 13; level cards get 14, or 15 in the trump suit. Level cards outside the trump suit
// are all equal, so CompareCardSingle lets the earlier one stand.
int GameLogic::logicValueOf(uint8_t card) const
{
    const bool noTrumpSuit = GetMainColor() == Card::CARD_COLOR_JOKER;
    if (card == Card::CARD_RJOKER)
        return noTrumpSuit ? 16 : 17;
    if (card == Card::CARD_BJOKER)
        return noTrumpSuit ? 15 : 16;
    const int r = Card::value(card);
    if (isLevelCard(card))
        return static_cast<int>(Card::color(card)) == m_mainColor ? 15 : 14;
    if (m_mainValue == Card::CARD_VALUE_A)
        return r;
    if (r == Card::CARD_VALUE_A)
        return 13;
    return r < m_mainValue ? r : r - 1;
}

// Values in which neighbouring ranks differ by one. With level 5, four becomes 5 and six stays 6,
// so the two are neighbours although the level lies between them.
int GameLogic::fitValueOf(uint8_t card) const
{
    const int r = Card::value(card);
    int value = r > 13 ? r + 5 : r;
    if (!isLevelCard(card)) {
        // Plain ranks close the gap the level leaves. The jokers stay right above the trump
        // suit's level card even when the level is the ace: the small joker and that card chain.
        if (r == Card::CARD_VALUE_A)
            value = 14;
        else if (r <= Card::CARD_VALUE_K && (r < m_mainValue || m_mainValue == Card::CARD_VALUE_A))
            value += 1;
    } else {
        // Gives 15 to 18 by suit weight; a trump suit's level card gets 18, above the other three.
        value = colourWeight(colourIndexOf(card)) / W + 14;
    }
    // Trump cards share the spades' band, whatever suit is trump.
    const bool trump = logicColorOf(card) == LOGIC_CARD_COLOR_MAIN;
    return value + (trump ? colourWeight(4) : colourWeight(colourIndexOf(card)));
}

void GameLogic::updateCardValues()
{
    for (int byte = 0; byte < 256; ++byte) {
        const auto card = static_cast<uint8_t>(byte);
        m_values[card] = {static_cast<int16_t>(sortValueOf(card)), static_cast<int16_t>(fitValueOf(card)),
                          static_cast<int8_t>(logicValueOf(card)), static_cast<int8_t>(logicColorOf(card))};
        m_logicColors[card] = static_cast<uint8_t>(logicColorOf(card));
    }
    // The sort order of every byte, highest first: sorting becomes counting.
    std::array<uint32_t, 256> keys{};
    for (int byte = 0; byte < 256; ++byte)
        keys[static_cast<std::size_t>(byte)] =
            packedKey([this](uint8_t c) { return GetCardSortValue(c); }, static_cast<uint8_t>(byte));
    std::sort(keys.begin(), keys.end(), [](uint32_t a, uint32_t b) { return a > b; });
    for (std::size_t rank = 0; rank < keys.size(); ++rank) {
        // Each key ends in its own card byte, so no two are equal: every byte gets a place of its
        // own, and equal places mean equal bytes.
        const auto card = static_cast<uint8_t>(keys[rank] & 0xFF);
        m_byRank[rank] = card;
        m_sortRank[card] = static_cast<uint8_t>(rank);
    }

    // Runs last because it reads the logic colours and the order filled in above.
    updateCountSlots();
    updateLevelFitRange();
}

// Builds one slot table per logic colour. Cards of that colour are numbered from 0, highest first;
// other deck cards get a slot after kOtherCardSlots by their deck index, and bytes outside the
// deck keep kNotACardSlot.
void GameLogic::updateCountSlots()
{
    m_colourCards.fill({});
    for (auto& slots : m_countSlot)
        slots.fill(kNotACardSlot);
    for (std::size_t i = 0; i < Card::_cardData.size(); ++i)
        for (auto& slots : m_countSlot)
            slots[Card::_cardData[i]] = static_cast<uint8_t>(kOtherCardSlots + i);
    // Places follow the sort order, highest first.
    for (uint8_t card : m_byRank) {
        // Any of the tables would do for this test, as the loop above gave each deck card a slot
        // in all of them.
        if (m_countSlot[0][card] == kNotACardSlot)
            continue;
        const uint8_t colour = m_logicColors[card];
        ColourCards& cards = m_colourCards[colour];
        m_countSlot[colour][card] = cards.count;
        cards.byPlace[cards.count++] = card;
    }
}

// Finds the lowest and highest fit value among level cards outside the trump suit. At least three
// suits remain after the skip, so both limits are always set. With a suit as trump they lie at 15
// and 17 within the trump band.
void GameLogic::updateLevelFitRange()
{
    bool anyLevel = false;
    for (uint8_t colourCode = Card::CARD_COLOR_FANG_KUAI; colourCode <= Card::CARD_COLOR_HEI_TAO; colourCode += 0x10) {
        if (colourCode == GetMainColor())
            continue;
        const int fit = GetCardFitValue(Card::make(colourCode, static_cast<uint8_t>(m_mainValue)));
        m_levelFitLow = anyLevel ? std::min(m_levelFitLow, fit) : fit;
        m_levelFitHigh = anyLevel ? std::max(m_levelFitHigh, fit) : fit;
        anyLevel = true;
    }
}

// Place 0 is the highest card, so ascending order means falling places. Equal neighbours are in
// order either way, and so are lists of no or one card.
bool GameLogic::inSortOrder(CardSpan cards, bool ascending) const
{
    auto ordered = [&](auto before) {
        for (std::size_t i = 1; i < cards.size(); ++i)
            if (before(m_sortRank[cards[i]], m_sortRank[cards[i - 1]]))
                return false;
        return true;
    };
    return ascending ? ordered([](uint8_t rank, uint8_t previous) { return rank > previous; })
                     : ordered([](uint8_t rank, uint8_t previous) { return rank < previous; });
}

// The target may be the source itself, as SortCards uses it, or separate room for n cards.
void GameLogic::sortCards(const uint8_t* from, std::size_t n, uint8_t* to, bool ascending) const
{
    if (n > 12) {
        sortMany(from, n, to, ascending);
        return;
    }
    // A play, a lead or a colour of a hand: sorting by insertion on the places is quicker than
    // counting.
    if (to != from)
        rules_detail::copyCards(from, n, to);
    if (inSortOrder(CardSpan(to, n), ascending))
        return;
    // Lists are often built the other way round. Equal places are equal bytes, so reversing such
    // a list sorts it exactly.
    if (inSortOrder(CardSpan(to, n), !ascending)) {
        std::reverse(to, to + n);
        return;
    }
    auto insert = [&](auto before) {
        for (std::size_t i = 1; i < n; ++i) {
            // Held aside because the first shift overwrites its position.
            const uint8_t card = to[i];
            const uint8_t rank = m_sortRank[card];
            std::size_t j = i;
            for (; j > 0 && before(rank, m_sortRank[to[j - 1]]); --j)
                to[j] = to[j - 1];
            to[j] = card;
        }
    };
    if (ascending)
        insert([](uint8_t rank, uint8_t other) { return rank > other; });
    else
        insert([](uint8_t rank, uint8_t other) { return rank < other; });
}

// Kept out of line: its working room would otherwise be set up for every short list as well.
[[gnu::noinline]] void GameLogic::sortMany(const uint8_t* from, std::size_t n, uint8_t* to, bool ascending) const
{
    if (inSortOrder(CardSpan(from, n), ascending)) {
        if (to != from)
            std::copy(from, from + n, to);
        return;
    }
    if (inSortOrder(CardSpan(from, n), !ascending)) {
        if (to != from)
            std::reverse_copy(from, from + n, to);
        else
            std::reverse(to, to + n);
        return;
    }
    // The counters below have 16 bits and could overflow on a longer list, so such a list is
    // sorted by key.
    if (n > UINT16_MAX) {
        CardList cards(from, from + n);
        sortByKey(cards, ascending, [this](uint8_t c) { return GetCardSortValue(c); });
        std::copy(cards.begin(), cards.end(), to);
        return;
    }
    // Count each place in the order, then write the places out: one pass over the cards and one
    // step per different card.
    uint64_t present[4] = {0, 0, 0, 0};
    uint16_t counts[256] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const uint8_t rank = m_sortRank[from[i]];
        ++counts[rank];
        // One bit per place in use: place 70 is bit 6 of word 1. The write loops then visit only
        // places that occur.
        present[rank >> 6] |= uint64_t{1} << (rank & 63);
    }
    // Every input card has been counted by now, so writing over the source is fine when sorting in
    // place.
    uint8_t* out = to;
    auto write = [&](unsigned rank) {
        const uint8_t card = m_byRank[rank];
        // At most three copies in a real deal: written out, not through a call.
        switch (const unsigned copies = counts[rank]) {
        case 3: out[2] = card; [[fallthrough]];
        case 2: out[1] = card; [[fallthrough]];
        case 1: out[0] = card; out += copies; break;
        default: out = std::fill_n(out, copies, card); break;
        }
    };
    // Low places are high cards, so descending output takes the lowest bit first and ascending
    // output the highest.
    if (!ascending) {
        for (unsigned w = 0; w < 4; ++w)
            for (uint64_t bits = present[w]; bits != 0; bits &= bits - 1)
                write(w * 64 + static_cast<unsigned>(std::countr_zero(bits)));
    } else {
        for (unsigned w = 4; w-- > 0;)
            for (uint64_t bits = present[w]; bits != 0;) {
                const unsigned top = 63 - static_cast<unsigned>(std::countl_zero(bits));
                bits &= ~(uint64_t{1} << top);
                write(w * 64 + top);
            }
    }
}

void GameLogic::SortCards(CardList& cards, bool ascending) const
{
    sortCards(cards.data(), cards.size(), cards.data(), ascending);
}

void GameLogic::SortCardsByLogicValue(CardList& cards, bool ascending) const
{
    sortByKey(cards, ascending, [this](uint8_t c) { return GetCardLogicValue(c); });
}

// Whether next takes the trick from current. It must be strictly stronger in the same colour
// group, so a tie stays with current; from another group only a trump wins.
bool GameLogic::CompareCardSingle(uint8_t current, uint8_t next) const
{
    if (GetLogicColor(current) == GetLogicColor(next))
        return GetCardLogicValue(next) > GetCardLogicValue(current);
    return IsMainCard(next);
}

// Returns 1 if the play wins, -1 if it loses, and 0 where it gives no verdict, as for an empty
// play or a type other than the lead's.
int GameLogic::compareCards(const CardList& cards, uint8_t winCard, int leadType, const CardList& leadCards,
                            bool linkFirst) const
{
    if (cards.empty())
        return 0;
    CardList sorted = cards;
    SortCards(sorted);
    if (GetCardsType(sorted) != leadType || leadType == CARD_TYPE_NULL)
        return 0;
    switch (leadType) {
    case CARD_TYPE_SINGLE:
    case CARD_TYPE_SAME_2:
    case CARD_TYPE_SAME_3:
    case CARD_TYPE_TRACTOR_2:
    case CARD_TYPE_TRACTOR_3:
        // In these types the highest card decides, and sorting has put it in front.
        return CompareCardSingle(winCard, sorted.front()) ? 1 : -1;
    case CARD_TYPE_THROW_CARD: {
        // Only a ruff of a plain-suit throw can be judged here.
        if (leadCards.empty() || IsMainCard(leadCards.front()) || !IsMainCard(sorted.front()))
            return 0;
        ThrowFitResult fit;
        if (!CheckAllThrowCardTypeFit(leadCards, sorted, fit, linkFirst))
            return 0;
        // The first ruff wins outright; a later one needs a higher deciding card than the ruff now
        // winning. A throw that falls short gives 0, not -1.
        if (!IsMainCard(winCard) || GetCardLogicValue(fit.flagValue) > GetCardLogicValue(winCard))
            return 1;
        return 0;
    }
    default:
        return 0;
    }
}

// Sorts the caller's list as a side effect. Sorting keeps each colour group together with trumps
// on top, so comparing the two ends is enough.
bool GameLogic::IsSameColor(CardList& cards) const
{
    if (cards.empty())
        return false;
    SortCards(cards);
    return GetLogicColor(cards.front()) == GetLogicColor(cards.back());
}

} // namespace TrelMoor
