// Invariants of sorting, play types, splitting and removal over many seeded random deals, for two
// and three packs, every trump colour and every level.
#include "CardTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace TrelMoor;
using namespace TrelMoor::test;
using namespace TrelMoor::GameShare;

namespace {

constexpr uint8_t kTrumpColours[] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50};
// Two pack counts, six trump settings, thirteen levels and three deals make 468 deals of four
// hands, so each test runs its check 1872 times.
constexpr int kDealsPerSetting = 3;

// Runs `check` on each hand (25 or 33 cards with two packs, 38 or 48 with three) of seeded deals.
template <typename Check>
void forEachDealtHand(Check check)
{
    // Each test starts from the same seed, so a failure can be repeated with the same standard
    // library. The check receives this engine as well: whatever it draws shifts the deals that
    // follow, so adding a draw to a check gives that test other hands.
    std::mt19937 rng(20240601);
    for (int packs : {2, 3}) {
        // Four hands and the bottom use up the deck: 4 x 25 + 8 = 108 cards for two packs, 4 x 38
        // + 10 = 162 for three.
        const std::size_t dealt = packs == 2 ? 25 : 38;
        const std::size_t bottom = packs == 2 ? 8 : 10;
        for (uint8_t trump : kTrumpColours) {
            for (int level = 1; level <= 13; ++level) {
                GameLogic logic = makeLogic(trump, level, packs);
                for (int deal = 0; deal < kDealsPerSetting; ++deal) {
                    const CardList deck = shuffledDeck(packs, rng);
                    for (int seat = 0; seat < 4; ++seat) {
                        // The seats take neighbouring slices that do not overlap: with two packs,
                        // seat 2 gets places 50 to 74, counted from 0.
                        CardList hand(deck.begin() + static_cast<std::ptrdiff_t>(seat * dealt),
                                      deck.begin() + static_cast<std::ptrdiff_t>((seat + 1) * dealt));
                        if (seat == 0) // the banker's hand with the bottom
                            hand.insert(hand.end(), deck.end() - static_cast<std::ptrdiff_t>(bottom), deck.end());
                        check(logic, hand, rng);
                        // A fatal assertion inside the check leaves only the check itself. Without
                        // this exit the loops would go on dealing after the first failure.
                        if (::testing::Test::HasFatalFailure())
                            return;
                    }
                }
            }
        }
    }
}

// Tests a split from two sides. Each unit, written out in full, must be classified as the type of
// the list it stands in, and all units together must use as many cards as the hand holds of that
// colour. Pairs and triples are stored as one byte each, also inside tractors, so a two-pair
// tractor has two entries and counts 2 x 2 = 4 cards. A lost or doubled card shows up in the sum.
void expectUnitsHaveTheirTypes(const GameLogic& logic, const SplitedCardsTag& split, std::size_t colourCount,
                               const std::string& where)
{
    std::size_t cards = 0;
    for (uint8_t single : split.Singles)
        EXPECT_EQ(logic.GetCardsType({single}), CARD_TYPE_SINGLE) << where;
    for (uint8_t pair : split.Pairs)
        EXPECT_EQ(logic.GetCardsType({pair, pair}), CARD_TYPE_SAME_2) << where << " pair " << hex({pair});
    for (uint8_t triple : split.Triples)
        EXPECT_EQ(logic.GetCardsType({triple, triple, triple}), CARD_TYPE_SAME_3) << where;
    for (const CardList& tractor : split.Tractors2) {
        EXPECT_EQ(logic.GetCardsType(times(tractor, 2)), CARD_TYPE_TRACTOR_2) << where << " " << hex(tractor);
        cards += 2 * tractor.size();
    }
    for (const CardList& tractor : split.Tractors3) {
        EXPECT_EQ(logic.GetCardsType(times(tractor, 3)), CARD_TYPE_TRACTOR_3) << where << " " << hex(tractor);
        cards += 3 * tractor.size();
    }
    cards += split.Singles.size() + 2 * split.Pairs.size() + 3 * split.Triples.size();
    EXPECT_EQ(cards, colourCount) << where;
    // Longer pair tractors must come before shorter ones. Starting at 1 means that an empty list
    // or a lone tractor compares nothing.
    for (std::size_t i = 1; i < split.Tractors2.size(); ++i)
        EXPECT_GE(split.Tractors2[i - 1].size(), split.Tractors2[i].size()) << where;
}

} // namespace

TEST(GameLogicProperty, SortingIsAnOrderedPermutation)
{
    forEachDealtHand([](const GameLogic& logic, const CardList& hand, std::mt19937&) {
        for (bool ascending : {false, true}) {
            CardList ordered = hand;
            logic.SortCards(ordered, ascending);
            // Establishes first that no card was lost, doubled or changed; the order checks below
            // would not notice that.
            ASSERT_EQ(sorted(ordered), sorted(hand));
            for (std::size_t i = 1; i < ordered.size(); ++i) {
                const int before = logic.GetCardSortValue(ordered[i - 1]);
                const int after = logic.GetCardSortValue(ordered[i]);
                ASSERT_TRUE(ascending ? before <= after : before >= after) << hex(ordered);
                // Only identical cards share a sort value.
                if (before == after) {
                    ASSERT_EQ(ordered[i - 1], ordered[i]);
                }
            }
            // In hand order the cards of each logic colour stand together.
            if (!ascending) {
                std::vector<int> seen;
                for (uint8_t card : ordered) {
                    const int colour = logic.GetLogicColor(card);
                    // A new colour block starts here. If its colour was seen before, the block was
                    // torn apart: trump, spades, trump fails at the second trump.
                    if (seen.empty() || seen.back() != colour) {
                        ASSERT_EQ(std::count(seen.begin(), seen.end(), colour), 0) << hex(ordered);
                        seen.push_back(colour);
                    }
                }
            }
        }
    });
}

TEST(GameLogicProperty, SplitUnitsHaveTheirTypes)
{
    forEachDealtHand([](const GameLogic& logic, const CardList& hand, std::mt19937&) {
        CardList ordered = hand;
        logic.SortCards(ordered);
        // Counts through the colour constants, so it relies on their being consecutive numbers.
        for (int colour = LOGIC_CARD_COLOR_FANG_KUAI; colour <= LOGIC_CARD_COLOR_MAIN; ++colour) {
            const auto count = static_cast<std::size_t>(logic.GetCardCount(ordered, colour));
            // The two modes may divide the cards differently, but both must account for the same
            // number, which is zero for a colour the hand lacks.
            for (int mode : {CARD_TYPE_NULL, CARD_TYPE_TRACTOR_2}) {
                SplitedCardsTag split;
                logic.SplitCards(ordered, colour, split, mode);
                expectUnitsHaveTheirTypes(logic, split, count,
                                          "colour " + std::to_string(colour) + " mode " + std::to_string(mode));
            }
        }
    });
}

TEST(GameLogicProperty, RemoveCardsRemovesExactlyWhatItIsGiven)
{
    forEachDealtHand([](const GameLogic&, const CardList& hand, std::mt19937& rng) {
        CardList picked;
        // Picks a third of the hand, for example 8 cards of 25. std::sample keeps the hand's order
        // here, so the shuffle is needed to show that removal does not depend on it. When one of
        // two equal cards is picked, the other has to stay.
        std::sample(hand.begin(), hand.end(), std::back_inserter(picked), hand.size() / 3, rng);
        std::shuffle(picked.begin(), picked.end(), rng);
        CardList rest = hand;
        GameLogic::RemoveCards(rest, picked);
        ASSERT_EQ(rest.size() + picked.size(), hand.size());
        CardList together = rest;
        together.insert(together.end(), picked.begin(), picked.end());
        ASSERT_EQ(sorted(together), sorted(hand));
        // What is left keeps its order: it is a subsequence of the hand.
        std::size_t at = 0;
        for (uint8_t card : rest) {
            while (at < hand.size() && hand[at] != card)
                ++at;
            ASSERT_LT(at, hand.size());
            // Steps past the match, so two equal cards in the rest need two separate places in the
            // hand.
            ++at;
        }
        // Cards absent from the hand remove nothing.
        CardList unchanged = rest;
        // Collected against the rest, not the hand, so it includes cards whose last copy was just
        // removed.
        CardList absent;
        for (uint8_t card : Card::_cardData)
            if (std::find(rest.begin(), rest.end(), card) == rest.end())
                absent.push_back(card);
        GameLogic::RemoveCards(unchanged, absent);
        ASSERT_EQ(unchanged, rest);
    });
}

TEST(GameLogicProperty, InsertingASingleKeepsWhetherAHandHoldsATractor)
{
    forEachDealtHand([](const GameLogic& logic, const CardList& hand, std::mt19937& rng) {
        CardList ordered = hand;
        logic.SortCards(ordered);
        // Only cards without a copy in the hand are added. A second copy would make a pair and
        // could rightly create or lengthen a tractor.
        CardList absent;
        for (uint8_t card : Card::_cardData)
            if (std::find(hand.begin(), hand.end(), card) == hand.end())
                absent.push_back(card);
        std::shuffle(absent.begin(), absent.end(), rng);
        // Six cards per hand limit the work. The minimum is needed because resize would pad a
        // shorter list with zero bytes.
        absent.resize(std::min<std::size_t>(absent.size(), 6));
        for (uint8_t single : absent) {
            CardList more = ordered;
            more.push_back(single);
            // The new card was appended at the end, so the hand is sorted again. The card may now
            // fall between two consecutive pairs, where it must not hide their tractor.
            logic.SortCards(more);
            for (int colour = LOGIC_CARD_COLOR_FANG_KUAI; colour <= LOGIC_CARD_COLOR_MAIN; ++colour)
                for (int length = 2; length <= 4; ++length)
                    ASSERT_EQ(logic.HasTractor2(more, colour, length), logic.HasTractor2(ordered, colour, length))
                        << "colour " << colour << " length " << length << " hand " << hex(ordered) << " plus "
                        << hex({single});
        }
    });
}

TEST(GameLogicProperty, SortingAnyBytesOrdersBySortValueThenByte)
{
    // Short, middling and long lists take different ways through the sort; all must agree with
    // ordering by (sort value, byte), face-down and unknown bytes included.
    std::mt19937 rng(4242);
    for (uint8_t trump : kTrumpColours) {
        const GameLogic logic = makeLogic(trump, 1 + static_cast<int>(rng() % 13), 2 + static_cast<int>(rng() % 2));
        for (std::size_t size : {0u, 1u, 2u, 5u, 8u, 9u, 16u, 17u, 48u, 162u, 300u}) {
            CardList bytes(size);
            // About one byte in four is drawn from the whole range 0 to 255, and the others are
            // taken from the card table. The long lists are bound to repeat bytes, which brings
            // ties into the test.
            for (uint8_t& b : bytes)
                b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : Card::_cardData[rng() % Card::_cardData.size()]);
            for (bool ascending : {false, true}) {
                CardList expected = bytes;
                // Falling back to the byte leaves only identical bytes equal. std::sort is not
                // stable, but with this order it still has just one possible result.
                std::sort(expected.begin(), expected.end(), [&](uint8_t a, uint8_t b) {
                    const int ka = logic.GetCardSortValue(a);
                    const int kb = logic.GetCardSortValue(b);
                    if (ka != kb)
                        return ascending ? ka < kb : ka > kb;
                    return ascending ? a < b : a > b;
                });
                CardList ordered = bytes;
                logic.SortCards(ordered, ascending);
                ASSERT_EQ(hex(ordered), hex(expected)) << "size " << size << " ascending " << ascending;
            }
        }
    }
}

TEST(GameLogicProperty, ValidationDoesNotDependOnTheHandsOrder)
{
    forEachDealtHand([](const GameLogic& logic, const CardList& hand, std::mt19937& rng) {
        CardList ordered = hand;
        logic.SortCards(ordered);
        // The same cards in another order: the two calls below differ in nothing but the
        // arrangement of the follower's hand.
        CardList shuffled = hand;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        for (int colour = LOGIC_CARD_COLOR_FANG_KUAI; colour <= LOGIC_CARD_COLOR_MAIN; ++colour) {
            SplitedCardsTag split;
            logic.SplitCards(ordered, colour, split);
            // Leads come from the follower's own hand, so the follower holds the led colour and
            // has to obey it. Depending on the split these are a single, a pair, and a pair with a
            // single.
            std::vector<CardList> leads;
            if (!split.Singles.empty())
                leads.push_back({split.Singles.front()});
            if (!split.Pairs.empty())
                leads.push_back({split.Pairs.front(), split.Pairs.front()});
            if (split.Singles.size() >= 2 && !split.Pairs.empty())
                leads.push_back({split.Pairs.back(), split.Pairs.back(), split.Singles.back()});
            for (const CardList& lead : leads) {
                const int type = logic.GetCardsType(lead);
                // Takes the first one to three cards of the shuffled hand: surely held and as many
                // as were led, but otherwise random. Whether the play is legal does not matter
                // here, only that both orders get the same answer.
                CardList play(shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(lead.size()));
                ASSERT_EQ(logic.CanOutCards(play, shuffled, lead, 1, 1, 0, colour, type),
                          logic.CanOutCards(play, ordered, lead, 1, 1, 0, colour, type))
                    << hex(ordered) << " lead " << hex(lead) << " play " << hex(play);
            }
        }
    });
}
