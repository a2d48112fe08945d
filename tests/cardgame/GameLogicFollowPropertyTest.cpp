// Invariants between play validation, hints, allowed cards and bury hints over seeded random deals:
// two and three packs, every trump colour and level, every lead type the rules can produce.
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

constexpr uint8_t kTrumpColours[] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50};
constexpr int kDeals = 2;
constexpr int kSampledFollows = 12;
constexpr uint8_t kNoCard = 0xEE; // a byte of no colour and no card of any pack

bool multisetIncludes(CardList outer, CardList inner)
{
    std::sort(outer.begin(), outer.end());
    std::sort(inner.begin(), inner.end());
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

bool bytesWithin(const CardList& cards, const CardList& allowed)
{
    return std::all_of(cards.begin(), cards.end(),
                       [&](uint8_t c) { return std::find(allowed.begin(), allowed.end(), c) != allowed.end(); });
}

// Leads of every type the leader's hand can make, of its cards of one logic colour.
std::vector<CardList> leadsFrom(const GameLogic& logic, const CardList& hand, std::mt19937& rng)
{
    std::vector<CardList> leads;
    for (int colour = LOGIC_CARD_COLOR_FANG_KUAI; colour <= LOGIC_CARD_COLOR_MAIN; ++colour) {
        SplitedCardsTag split;
        logic.SplitCards(hand, colour, split, CARD_TYPE_TRACTOR_2);
        SplitedCardsTag plain;
        logic.SplitCards(hand, colour, plain);
        if (!plain.Singles.empty())
            leads.push_back({plain.Singles[rng() % plain.Singles.size()]});
        if (!plain.Pairs.empty())
            leads.push_back(times(plain.Pairs.front(), 2));
        if (!plain.Triples.empty())
            leads.push_back(times(plain.Triples.front(), 3));
        for (const CardList& t : plain.Tractors2)
            leads.push_back(times(CardList(t.begin(), t.begin() + 2), 2));
        for (const CardList& t : plain.Tractors3)
            leads.push_back(times(CardList(t.begin(), t.begin() + 2), 3));
        // Throws: pairs with singles, a tractor with a pair or single, a triple with a single.
        CardList throwCards;
        if (!plain.Tractors2.empty())
            throwCards = times(plain.Tractors2.front(), 2);
        if (!plain.Pairs.empty())
            throwCards.insert(throwCards.end(), 2, plain.Pairs.back());
        if (!plain.Triples.empty())
            throwCards.insert(throwCards.end(), 3, plain.Triples.back());
        if (!plain.Singles.empty())
            throwCards.push_back(plain.Singles.back());
        if (throwCards.size() >= 2 && logic.GetCardsType([&] {
                CardList s = throwCards;
                logic.SortCards(s);
                return s;
            }()) == CARD_TYPE_THROW_CARD)
            leads.push_back(throwCards);
        if (plain.Singles.size() >= 3)
            leads.push_back({plain.Singles[0], plain.Singles[1], plain.Singles[2]});
    }
    for (CardList& lead : leads)
        logic.SortCards(lead);
    return leads;
}

// Follows to try: the hand's led-colour cards in random choices, completed with other cards.
std::vector<CardList> sampledFollows(const GameLogic& logic, const CardList& hand, const CardList& lead, int colour,
                                     std::mt19937& rng)
{
    CardList same;
    logic.GetSameCard(hand, colour, same);
    CardList other = hand;
    GameLogic::RemoveCards(other, same);
    std::vector<CardList> follows;
    for (int i = 0; i < kSampledFollows; ++i) {
        CardList play;
        CardList pool = same;
        std::shuffle(pool.begin(), pool.end(), rng);
        pool.resize(std::min(pool.size(), lead.size()));
        play = pool;
        CardList rest = other;
        std::shuffle(rest.begin(), rest.end(), rng);
        for (std::size_t j = 0; play.size() < lead.size() && j < rest.size(); ++j)
            play.push_back(rest[j]);
        if (play.size() == lead.size())
            follows.push_back(play);
    }
    return follows;
}

// Moves all copies of two neighbouring plain ranks of one suit to the leader's part of the deck.
void giveLeaderATripleRun(const GameLogic& logic, CardList& deck, std::mt19937& rng)
{
    const uint8_t suit = static_cast<uint8_t>(0x10 * (1 + rng() % 4));
    const int rank = 3 + static_cast<int>(rng() % 8);
    const uint8_t high = Card::make(suit, static_cast<uint8_t>(rank + 1));
    const uint8_t low = Card::make(suit, static_cast<uint8_t>(rank));
    if (logic.GetCardLogicValue(high) - logic.GetCardLogicValue(low) != 1 || logic.IsMainCard(high) != logic.IsMainCard(low))
        return;
    std::stable_partition(deck.begin(), deck.end(), [&](uint8_t c) { return c == high || c == low; });
}

struct Scenario {
    const GameLogic& logic;
    const CardList& hand;
    const CardList& lead;
    int colour;
    int type;
    bool link;

    std::string describe() const
    {
        return "trump " + std::to_string(logic.GetMainColor()) + " level " + std::to_string(logic.GetMainValue())
            + " packs " + std::to_string(logic.GetPackCount()) + " lead [" + hex(lead) + "] type "
            + std::to_string(type) + " link " + std::to_string(link) + " hand [" + hex(hand) + "]";
    }
    bool accepts(const CardList& play) const
    {
        return logic.CanOutCards(play, hand, lead, 2, 2, 1, colour, type, link);
    }
};

// Every hint is a play the rules accept; every accepted play (sampled, the hints, and `plays`)
// holds the required cards and only allowed ones, whatever the hand's order.
void checkFollower(const Scenario& s, std::mt19937& rng, const std::vector<CardList>& plays = {})
{
    CardList leadCopy = s.lead;
    std::vector<CardList> candidates;
    s.logic.GetSimpleOutCards(candidates, s.hand, leadCopy, 2, 1, s.colour, s.type, s.link);
    ASSERT_FALSE(candidates.empty()) << s.describe();
    for (const CardList& candidate : candidates) {
        ASSERT_EQ(candidate.size(), s.lead.size()) << s.describe() << " candidate " << hex(candidate);
        ASSERT_TRUE(multisetIncludes(s.hand, candidate)) << s.describe() << " candidate " << hex(candidate);
        ASSERT_TRUE(s.accepts(candidate)) << s.describe() << " candidate " << hex(candidate);
    }

    CardList required;
    CardList allowed;
    CardList uniqueLead = s.lead;
    s.logic.GetUniqueoutCards(s.hand, uniqueLead, required, allowed);
    std::vector<CardList> follows = sampledFollows(s.logic, s.hand, s.lead, s.colour, rng);
    follows.insert(follows.end(), candidates.begin(), candidates.end());
    follows.insert(follows.end(), plays.begin(), plays.end());

    // Validation reads the hand as a set of cards: neither its order nor a byte that is no card
    // changes an answer. (Such hands take other working paths than the sorted real hand.)
    // Its own random source, so the deals and plays the other checks see stay as they are.
    std::mt19937 orderRng(static_cast<unsigned>(s.hand.size() * 131 + s.lead.size() * 7 + s.hand.front()));
    CardList dealOrder = s.hand;
    std::shuffle(dealOrder.begin(), dealOrder.end(), orderRng);
    CardList withStray = dealOrder;
    withStray.insert(withStray.begin() + static_cast<std::ptrdiff_t>(orderRng() % (withStray.size() + 1)), kNoCard);
    for (const CardList& play : follows) {
        const bool accepted = s.accepts(play);
        ASSERT_EQ(s.logic.CanOutCards(play, dealOrder, s.lead, 2, 2, 1, s.colour, s.type, s.link), accepted)
            << s.describe() << " play " << hex(play) << " hand in deal order";
        ASSERT_EQ(s.logic.CanOutCards(play, withStray, s.lead, 2, 2, 1, s.colour, s.type, s.link), accepted)
            << s.describe() << " play " << hex(play) << " hand with a stray byte";
    }

    for (const CardList& play : follows) {
        if (!s.accepts(play))
            continue;
        ASSERT_TRUE(bytesWithin(play, allowed))
            << s.describe() << " accepted " << hex(play) << " allowed " << hex(allowed);
        ASSERT_TRUE(multisetIncludes(play, required))
            << s.describe() << " accepted " << hex(play) << " required " << hex(required);
    }
}

} // namespace

// The deals of one seed: per pack count, trump colour and level, `kDeals` deals of four hands
// sorted as held, the leader's first.
template <typename Deal>
void forEachDeal(unsigned seed, Deal deal)
{
    std::mt19937 rng(seed);
    for (int packs : {2, 3}) {
        const std::size_t dealt = packs == 2 ? 25 : 38;
        for (uint8_t trump : kTrumpColours) {
            for (int level = 1; level <= 13; ++level) {
                const GameLogic logic = makeLogic(trump, level, packs);
                for (int n = 0; n < kDeals; ++n) {
                    CardList deck = shuffledDeck(packs, rng);
                    if (packs == 3 && n == 0)
                        giveLeaderATripleRun(logic, deck, rng);
                    std::vector<CardList> hands;
                    for (int seat = 0; seat < 4; ++seat) {
                        CardList hand(deck.begin() + static_cast<std::ptrdiff_t>(seat * dealt),
                                      deck.begin() + static_cast<std::ptrdiff_t>((seat + 1) * dealt));
                        logic.SortCards(hand);
                        hands.push_back(hand);
                    }
                    deal(logic, hands, rng);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
            }
        }
    }
}

class GameLogicFollowSeeds : public ::testing::TestWithParam<unsigned> {};

TEST_P(GameLogicFollowSeeds, HintsAllowedAndRequiredAgreeWithValidation)
{
    std::map<int, int> leadTypesSeen;
    forEachDeal(GetParam(), [&](const GameLogic& logic, const std::vector<CardList>& hands, std::mt19937& rng) {
        for (const CardList& lead : leadsFrom(logic, hands[0], rng)) {
            const int type = logic.GetCardsType(lead);
            const int colour = logic.GetLogicColor(lead.front());
            const bool link = logic.GetPackCount() == 3 && type == CARD_TYPE_THROW_CARD && (rng() & 1);
            ++leadTypesSeen[type];
            for (int seat = 1; seat < 4; ++seat) {
                checkFollower({logic, hands[static_cast<std::size_t>(seat)], lead, colour, type, link}, rng);
                if (HasFatalFailure())
                    return;
            }
        }
    });
    for (int type : {CARD_TYPE_SINGLE, CARD_TYPE_SAME_2, CARD_TYPE_SAME_3, CARD_TYPE_TRACTOR_2, CARD_TYPE_TRACTOR_3,
                     CARD_TYPE_THROW_CARD})
        EXPECT_GT(leadTypesSeen[type], 0) << type;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameLogicFollowSeeds,
                         ::testing::Values(777u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u));

// Plays all of the led colour (those the set reading answers): random choices, and choices that
// take the hand's pairs and triples first.
std::vector<CardList> ledPlays(const GameLogic& logic, const CardList& hand, std::size_t size, int colour,
                               std::mt19937& rng)
{
    CardList same;
    logic.GetSameCard(hand, colour, same);
    std::vector<CardList> plays;
    if (same.size() < size)
        return plays;
    for (int i = 0; i < kSampledFollows; ++i) {
        CardList pool = same;
        std::shuffle(pool.begin(), pool.end(), rng);
        if (i % 2 == 1) // copies of a card together, in random order of cards
            std::stable_partition(pool.begin(), pool.end(), [&](uint8_t c) {
                return std::count(same.begin(), same.end(), c) >= 2;
            });
        CardList play;
        for (std::size_t j = 0; j < pool.size() && play.size() < size; ++j) {
            const auto copies = static_cast<std::size_t>(std::count(pool.begin(), pool.end(), pool[j]));
            const std::size_t already = static_cast<std::size_t>(std::count(play.begin(), play.end(), pool[j]));
            if (i % 2 == 1 && already == 0)
                play.insert(play.end(), std::min(copies, size - play.size()), pool[j]);
            else if (i % 2 == 0)
                play.push_back(pool[j]);
        }
        for (std::size_t j = 0; play.size() < size && j < pool.size(); ++j)
            if (std::count(play.begin(), play.end(), pool[j]) < std::count(same.begin(), same.end(), pool[j]))
                play.push_back(pool[j]);
        plays.push_back(play);
    }
    return plays;
}

// Random throws of the leader's cards of one colour, besides the shapes leadsFrom makes.
std::vector<CardList> randomThrows(const GameLogic& logic, const CardList& hand, std::mt19937& rng)
{
    std::vector<CardList> throws;
    for (int colour = LOGIC_CARD_COLOR_FANG_KUAI; colour <= LOGIC_CARD_COLOR_MAIN; ++colour) {
        CardList same;
        logic.GetSameCard(hand, colour, same);
        if (same.size() < 3)
            continue;
        CardList lead;
        std::sample(same.begin(), same.end(), std::back_inserter(lead), 3 + rng() % std::min<std::size_t>(6, same.size() - 2),
                    rng);
        logic.SortCards(lead);
        if (logic.GetCardsType(lead) == CARD_TYPE_THROW_CARD)
            throws.push_back(lead);
    }
    return throws;
}

// The follow check reads a hand of real cards by its places and a play of the led colour as sets
// of places; a hand or lead it cannot read so is sorted instead. Both readings must answer alike,
// on hands sorted and in deal order, in both linking modes.
TEST(GameLogicFollowProperty, SetReadingAgreesWithSortedReading)
{
    int compared = 0;
    for (unsigned seed : {31u, 32u}) {
        forEachDeal(seed, [&](const GameLogic& logic, const std::vector<CardList>& hands, std::mt19937& rng) {
            std::vector<CardList> leads = leadsFrom(logic, hands[0], rng);
            for (CardList& lead : randomThrows(logic, hands[0], rng))
                leads.push_back(std::move(lead));
            for (const CardList& lead : leads) {
                const int type = logic.GetCardsType(lead);
                const int colour = logic.GetLogicColor(lead.front());
                for (int seat = 1; seat < 4; ++seat) {
                    const CardList& hand = hands[static_cast<std::size_t>(seat)];
                    CardList dealOrder = hand;
                    std::shuffle(dealOrder.begin(), dealOrder.end(), rng);
                    std::vector<CardList> plays = ledPlays(logic, hand, lead.size(), colour, rng);
                    for (CardList& play : sampledFollows(logic, hand, lead, colour, rng))
                        plays.push_back(std::move(play));
                    for (bool link : {false, true}) {
                        CardList leadCopy = lead;
                        logic.GetSimpleOutCards(plays, hand, leadCopy, 2, 1, colour, type, link);
                        for (const CardList& play : plays) {
                            const bool expected = logic.CanOutCardsSorted(play, hand, lead, 2, 2, 1, colour, type, link);
                            for (const CardList* held : {&hand, static_cast<const CardList*>(&dealOrder)}) {
                                ASSERT_EQ(logic.CanOutCards(play, *held, lead, 2, 2, 1, colour, type, link), expected)
                                    << "trump " << int(logic.GetMainColor()) << " level " << logic.GetMainValue()
                                    << " packs " << logic.GetPackCount() << " link " << link << " lead [" << hex(lead)
                                    << "] play [" << hex(play) << "] hand [" << hex(*held) << "]";
                                ++compared;
                            }
                        }
                    }
                }
            }
        });
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(compared, 100000);
}

// Positions that random deals seldom reach, with the plays that once broke the property.
TEST(GameLogicFollowProperty, FixedCasesAgree)
{
    struct Case {
        const char* name;
        uint8_t trump;
        int level;
        int packs;
        CardList hand;
        CardList lead;
        std::vector<CardList> plays;
    };
    const Case cases[] = {
        // A throw of a three-pair tractor and a single against a held two-pair tractor (an off-suit
        // level pair and the trump ace) and one more pair: the tractor alone leaves the 9s out.
        {"ThrowTractorLongerThanTheHeldOne", 0x10, 3, 3,
         {BJ, S(3), S(3), D(1), D(1), D(10), D(9), D(9), C(4), C(8), H(2), H(9)},
         {D(7), D(7), D(6), D(6), D(5), D(5), D(4)},
         {{BJ, S(3), S(3), D(1), D(1), D(10), D(9)}, {S(3), S(3), D(1), D(1), D(10), D(9), D(9)}}},
        {"ThrowOfJokersAgainstATrumpTractorAndAPair", 0x30, 6, 3,
         {BJ, S(6), H(1), H(10), H(9), H(9), H(3), H(3), H(2), H(2), D(1), D(1), S(12), C(5)},
         {RJ, RJ, BJ, BJ, H(6), H(6), H(4)},
         {{H(10), H(2), H(3), H(3), H(9), BJ, H(2)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameLogic logic = makeLogic(c.trump, c.level, c.packs);
        CardList hand = c.hand;
        logic.SortCards(hand);
        CardList lead = c.lead;
        logic.SortCards(lead);
        const int type = logic.GetCardsType(lead);
        ASSERT_EQ(type, CARD_TYPE_THROW_CARD);
        for (bool link : {false, true}) {
            std::mt19937 rng(1);
            checkFollower({logic, hand, lead, logic.GetLogicColor(lead.front()), type, link}, rng, c.plays);
        }
    }
}

TEST(GameLogicFollowProperty, BurySuggestionFillsTheBottomFromTheHand)
{
    std::mt19937 rng(99);
    for (int packs : {2, 3}) {
        const std::size_t handSize = packs == 2 ? 33 : 48;
        for (uint8_t trump : kTrumpColours) {
            for (int level = 1; level <= 13; ++level) {
                const GameLogic logic = makeLogic(trump, level, packs);
                for (int deal = 0; deal < kDeals; ++deal) {
                    CardList deck = shuffledDeck(packs, rng);
                    CardList hand(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(handSize));
                    logic.SortCards(hand);
                    for (bool bankerSide : {true, false}) {
                        CardList work = hand;
                        CardList bury;
                        if (bankerSide)
                            logic.BankerSideTipHideCard(work, bury);
                        else
                            logic.PlayerTipHideCard(work, bury);
                        ASSERT_EQ(bury.size(), static_cast<std::size_t>(logic.GetHideCardsCount())) << hex(hand);
                        ASSERT_TRUE(multisetIncludes(hand, bury)) << hex(hand) << " bury " << hex(bury);
                    }
                }
            }
        }
    }
}
