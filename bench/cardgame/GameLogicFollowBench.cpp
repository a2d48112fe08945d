// Play validation and hints on hands of 25, 33 and 48 cards against single, pair, tractor and
// throw leads of spades (hearts trump, level 5), with the hand in deal order and sorted; the bury
// hint on a 33-card hand. The counter "allocs" is the heap allocations per call.
//
// The throw rows answer with the first hint, which holds exactly the hand's pairs and triples of
// spades: validation accepts such a play without reading shapes. The full-path rows answer a
// throw with a follower who holds more pairs than the lead asks for, so the play is a choice among
// them and every rule is read (linked: the lead marked linked-first, three packs only).
#include "AllocationCounter.h"
#include "cardgame/models/core/GameLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace TrelMoor;
using namespace TrelMoor::GameShare;

namespace {

enum Lead { SingleLead, PairLead, TractorLead, ThrowLead, ThrowFullPath, ThrowFullPathLinked };

struct Table {
    GameLogic logic;
    CardList dealt; // the hand as dealt
    CardList hand;  // the hand sorted, as the table client holds it
    CardList lead;
    CardList play;
    int leadType = CARD_TYPE_NULL;
    bool linkFirst = false;
};

// Pairs (and triples) of each card of a colour in a sorted list, one entry per card.
std::vector<std::size_t> groupsOf(const GameLogic& logic, const CardList& cards, int colour)
{
    std::vector<std::size_t> groups;
    for (std::size_t i = 0; i < cards.size();) {
        std::size_t j = i + 1;
        while (j < cards.size() && cards[j] == cards[i])
            ++j;
        if (j - i >= 2 && logic.GetLogicColor(cards[i]) == colour)
            groups.push_back(j - i);
        i = j;
    }
    return groups;
}

Table makeTable(std::size_t handSize, Lead kind)
{
    Table t;
    const int packs = handSize > 33 ? 3 : 2;
    t.logic.SetPackCount(packs);
    t.logic.SetMainColor(Card::CARD_COLOR_HONG_TAO);
    t.logic.SetMainValue(5);
    switch (kind) {
    case SingleLead: t.lead = {0x4D}; break;
    case PairLead: t.lead = {0x4D, 0x4D}; break;
    case TractorLead: t.lead = {0x4D, 0x4D, 0x4C, 0x4C}; break;
    case ThrowLead:
    case ThrowFullPath:
    case ThrowFullPathLinked: t.lead = {0x41, 0x41, 0x4D, 0x4D, 0x4B}; break;
    }
    t.linkFirst = kind == ThrowFullPathLinked && packs == 3;
    const bool fullPath = kind == ThrowFullPath || kind == ThrowFullPathLinked;
    CardList deck;
    for (int p = 0; p < packs; ++p)
        deck.insert(deck.end(), Card::_cardData.begin(), Card::_cardData.end());
    for (uint8_t card : t.lead)
        deck.erase(std::find(deck.begin(), deck.end(), card));
    t.leadType = t.logic.GetCardsType(t.lead);
    // The full-path rows deal until the follower holds at least three pairs of spades.
    for (uint32_t seed = 11;; ++seed) {
        std::mt19937 rng(seed);
        std::shuffle(deck.begin(), deck.end(), rng);
        t.dealt.assign(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(handSize));
        t.hand = t.dealt;
        t.logic.SortCards(t.hand);
        if (!fullPath || groupsOf(t.logic, t.hand, LOGIC_CARD_COLOR_HEI_TAO).size() >= 3)
            break;
    }
    std::vector<CardList> hints;
    CardList lead = t.lead;
    t.logic.GetSimpleOutCards(hints, t.hand, lead, 1, 0, LOGIC_CARD_COLOR_HEI_TAO, t.leadType, t.linkFirst);
    t.play = hints.empty() ? CardList(t.hand.end() - static_cast<std::ptrdiff_t>(t.lead.size()), t.hand.end())
                           : hints.front();
    if (fullPath && !t.logic.CanOutCards(t.play, t.hand, t.lead, 1, 1, 0, LOGIC_CARD_COLOR_HEI_TAO, t.leadType,
                                         t.linkFirst))
        t.play.clear(); // reported as an error by the benchmark
    return t;
}

enum Order { DealOrder, Sorted };

void BM_CanOutCards(benchmark::State& state)
{
    const Table t = makeTable(static_cast<std::size_t>(state.range(0)), static_cast<Lead>(state.range(1)));
    const CardList& hand = state.range(2) == Sorted ? t.hand : t.dealt;
    if (t.play.empty())
        return state.SkipWithError("no accepted full-path play");
    const bench::AllocationMeter allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            t.logic.CanOutCards(t.play, hand, t.lead, 1, 1, 0, LOGIC_CARD_COLOR_HEI_TAO, t.leadType, t.linkFirst));
    allocations.report(state);
}

void BM_GetSimpleOutCards(benchmark::State& state)
{
    const Table t = makeTable(static_cast<std::size_t>(state.range(0)), static_cast<Lead>(state.range(1)));
    const CardList& hand = state.range(2) == Sorted ? t.hand : t.dealt;
    std::vector<CardList> hints;
    CardList lead;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        hints.clear();
        lead = t.lead;
        t.logic.GetSimpleOutCards(hints, hand, lead, 1, 0, LOGIC_CARD_COLOR_HEI_TAO, t.leadType);
        benchmark::DoNotOptimize(hints.data());
    }
    allocations.report(state);
}

void BM_TipHideCard(benchmark::State& state)
{
    const Table t = makeTable(33, SingleLead);
    CardList hand;
    CardList bury;
    for (auto _ : state) {
        hand = t.hand;
        bury.clear();
        t.logic.BankerSideTipHideCard(hand, bury);
        benchmark::DoNotOptimize(bury.data());
    }
}

} // namespace

BENCHMARK(BM_CanOutCards)
    ->ArgNames({"cards", "lead", "sorted"})
    ->ArgsProduct({{25, 33, 48}, {SingleLead, PairLead, TractorLead, ThrowLead}, {DealOrder, Sorted}});
BENCHMARK(BM_CanOutCards)
    ->Name("BM_CanOutCardsThrowFullPath")
    ->ArgNames({"cards", "lead", "sorted"})
    ->ArgsProduct({{25, 33, 48}, {ThrowFullPath}, {DealOrder, Sorted}})
    ->ArgsProduct({{48}, {ThrowFullPathLinked}, {DealOrder, Sorted}});
BENCHMARK(BM_GetSimpleOutCards)
    ->ArgNames({"cards", "lead", "sorted"})
    ->ArgsProduct({{25, 33, 48}, {SingleLead, PairLead, TractorLead, ThrowLead}, {DealOrder, Sorted}});
BENCHMARK(BM_TipHideCard);
