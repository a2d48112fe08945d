// Rules engine costs on hands of 25, 33 and 48 cards (two packs dealt, two packs with the bottom,
// three packs with the bottom).
#include "cardgame/models/core/GameLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace TrelMoor;
using namespace TrelMoor::GameShare;

namespace {

// The sizes used here, 25, 33 and 48, give 2, 2 and 3 packs.
int packsFor(std::size_t cards) { return cards > 33 ? 3 : 2; }

GameLogic heartsLevelFive(int packs)
{
    GameLogic logic;
    logic.SetPackCount(packs);
    logic.SetMainColor(Card::CARD_COLOR_HONG_TAO);
    logic.SetMainValue(5);
    return logic;
}

// The seed is fixed, so repeated runs of one build measure the same hand. `cards` must not exceed
// the deck, or resize would pad the hand with zeros.
CardList dealtHand(std::size_t cards, uint32_t seed)
{
    CardList deck;
    for (int p = 0; p < packsFor(cards); ++p)
        deck.insert(deck.end(), Card::_cardData.begin(), Card::_cardData.end());
    std::mt19937 rng(seed);
    std::shuffle(deck.begin(), deck.end(), rng);
    deck.resize(cards);
    return deck;
}

// Only trump cards: the longest run of one logic colour a hand of that size can hold.
CardList trumpHand(const GameLogic& logic, std::size_t cards)
{
    // IsMainCard depends on the trump colour and level, so `logic` must be set up before it is
    // passed in.
    CardList trumps;
    for (int p = 0; p < packsFor(cards); ++p)
        for (uint8_t card : Card::_cardData)
            if (logic.IsMainCard(card))
                trumps.push_back(card);
    std::mt19937 rng(7);
    std::shuffle(trumps.begin(), trumps.end(), rng);
    // There may be fewer trumps than cards asked for; without the min, resize would add zeros as
    // cards.
    trumps.resize(std::min(cards, trumps.size()));
    logic.SortCards(trumps);
    return trumps;
}

void BM_SortCards(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const GameLogic logic = heartsLevelFive(packsFor(size));
    const CardList hand = dealtHand(size, 1);
    CardList work;
    for (auto _ : state) {
        // SortCards works in place, so each pass starts again from the unsorted hand. The copy is
        // part of the measured time.
        work = hand;
        logic.SortCards(work);
        benchmark::DoNotOptimize(work.data());
    }
}

void BM_GetCardsType(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const GameLogic logic = heartsLevelFive(packsFor(size));
    // Built once outside the loop, so only the type check is timed.
    const CardList trumps = trumpHand(logic, size);
    for (auto _ : state)
        benchmark::DoNotOptimize(logic.GetCardsType(trumps));
}

void BM_SplitCards(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    const GameLogic logic = heartsLevelFive(packsFor(size));
    CardList hand = dealtHand(size, 2);
    // Sorted once before timing; the loop then splits the same hand each time, asking for the
    // trump colour only, and reuses `split`.
    logic.SortCards(hand);
    const int mode = static_cast<int>(state.range(1));
    SplitedCardsTag split;
    for (auto _ : state) {
        logic.SplitCards(hand, LOGIC_CARD_COLOR_MAIN, split, mode);
        benchmark::DoNotOptimize(split.Singles.data());
    }
}

} // namespace

BENCHMARK(BM_SortCards)->Arg(25)->Arg(33)->Arg(48);
BENCHMARK(BM_GetCardsType)->Arg(25)->Arg(33)->Arg(48);
// Three sizes by two modes make six runs; range(0) is the size and range(1) the mode.
BENCHMARK(BM_SplitCards)->ArgsProduct({{25, 33, 48}, {CARD_TYPE_NULL, CARD_TYPE_TRACTOR_2}});
