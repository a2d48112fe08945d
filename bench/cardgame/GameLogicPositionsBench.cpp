// Play validation and hints over random positions: every trump colour and level, a lead of one
// kind from the leader's dealt hand, a follower's hand of 25, 33 or 48 cards (two or three packs),
// and for validation a choice of the follower's cards of the led colour (the lowest other cards
// where it holds too few). Each position is timed on its own, in several passes; the counters give
// the median and the 99th percentile over the positions of a call's cost, in nanoseconds. Time
// is the mean of a call.
#include "cardgame/models/core/GameLogic.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>

using namespace TrelMoor;
using namespace TrelMoor::GameShare;

namespace {

enum Lead { SingleLead, PairLead, TractorLead, ThrowLead, ThrowLinkedLead };
enum Call { Validation, Hints };

constexpr std::size_t kPositions = 1024;
constexpr int kRepeats = 4; // calls per timed sample: the clock's own cost stays small beside them
constexpr int kPasses = 8;  // timed passes over all positions (an iteration each)
constexpr uint8_t kTrumpColours[] = {0x00, 0x10, 0x20, 0x30, 0x40, 0x50};

struct Position {
    const GameLogic* logic = nullptr;
    CardList hand; // sorted, as the table client holds it
    CardList lead;
    CardList play;
    int colour = 0;
    int type = 0;
    bool linkFirst = false;
};

// One rules engine per trump colour and level.
std::vector<GameLogic> allSettings(int packs)
{
    std::vector<GameLogic> logics;
    for (uint8_t trump : kTrumpColours) {
        for (int level = 2; level <= 14; ++level) {
            GameLogic& logic = logics.emplace_back();
            logic.SetPackCount(packs);
            logic.SetHideCardsCount(packs == 3 ? 10 : 8);
            logic.SetMainColor(trump);
            logic.SetMainValue(level);
        }
    }
    return logics;
}

template <typename List>
const auto& pick(const List& list, std::mt19937& rng)
{
    return list[rng() % list.size()];
}

// A lead of the kind from the leader's sorted hand, or nothing when the hand cannot make one.
CardList leadOf(const GameLogic& logic, const CardList& leader, Lead kind, std::mt19937& rng)
{
    const int colour = logic.GetLogicColor(pick(leader, rng));
    SplitedCardsTag split;
    logic.SplitCards(leader, colour, split);
    CardList lead;
    switch (kind) {
    case SingleLead: lead = {pick(leader, rng)}; break;
    case PairLead:
        if (!split.Pairs.empty())
            lead.assign(2, pick(split.Pairs, rng));
        break;
    case TractorLead:
        if (!split.Tractors2.empty())
            for (uint8_t unit : pick(split.Tractors2, rng))
                lead.insert(lead.end(), 2, unit);
        break;
    case ThrowLead:
    case ThrowLinkedLead: {
        CardList same;
        logic.GetSameCard(leader, colour, same);
        if (same.size() < 3)
            break;
        std::sample(same.begin(), same.end(), std::back_inserter(lead),
                    3 + rng() % std::min<std::size_t>(6, same.size() - 2), rng);
        logic.SortCards(lead);
        if (logic.GetCardsType(lead) != CARD_TYPE_THROW_CARD)
            lead.clear();
        break;
    }
    }
    return lead;
}

// A player's choice: cards of the led colour, completed with the lowest others.
CardList choiceOf(const GameLogic& logic, const CardList& hand, const CardList& lead, int colour, std::mt19937& rng)
{
    CardList same;
    logic.GetSameCard(hand, colour, same);
    CardList play;
    std::sample(same.begin(), same.end(), std::back_inserter(play), lead.size(), rng);
    for (auto card = hand.rbegin(); card != hand.rend() && play.size() < lead.size(); ++card)
        if (logic.GetLogicColor(*card) != colour)
            play.push_back(*card);
    return play;
}

std::vector<Position> positions(const std::vector<GameLogic>& logics, std::size_t cards, int packs, Lead kind)
{
    std::mt19937 rng(static_cast<uint32_t>(cards * 10 + static_cast<std::size_t>(packs * 100 + kind)));
    const std::size_t dealt = packs == 2 ? 25 : 38;
    std::vector<Position> out;
    while (out.size() < kPositions) {
        Position p;
        p.logic = &pick(logics, rng);
        CardList deck;
        for (int i = 0; i < packs; ++i)
            deck.insert(deck.end(), Card::_cardData.begin(), Card::_cardData.end());
        std::shuffle(deck.begin(), deck.end(), rng);
        CardList leader(deck.begin(), deck.begin() + static_cast<std::ptrdiff_t>(dealt));
        p.logic->SortCards(leader);
        p.lead = leadOf(*p.logic, leader, kind, rng);
        if (p.lead.empty())
            continue;
        p.hand.assign(deck.begin() + static_cast<std::ptrdiff_t>(dealt),
                      deck.begin() + static_cast<std::ptrdiff_t>(dealt + cards));
        p.logic->SortCards(p.hand);
        p.colour = p.logic->GetLogicColor(p.lead.front());
        p.type = p.logic->GetCardsType(p.lead);
        p.linkFirst = kind == ThrowLinkedLead;
        p.play = choiceOf(*p.logic, p.hand, p.lead, p.colour, rng);
        out.push_back(std::move(p));
    }
    return out;
}

double percentile(std::vector<double>& samples, double fraction)
{
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void BM_RandomPositions(benchmark::State& state)
{
    const auto cards = static_cast<std::size_t>(state.range(0));
    const auto packs = static_cast<int>(state.range(1));
    const auto kind = static_cast<Lead>(state.range(2));
    const auto call = static_cast<Call>(state.range(3));
    const std::vector<GameLogic> logics = allSettings(packs);
    const std::vector<Position> table = positions(logics, cards, packs, kind);
    std::vector<CardList> hints;
    CardList lead;
    auto run = [&](const Position& p) {
        if (call == Validation) {
            benchmark::DoNotOptimize(
                p.logic->CanOutCards(p.play, p.hand, p.lead, 1, 1, 0, p.colour, p.type, p.linkFirst));
        } else {
            hints.clear();
            lead = p.lead;
            p.logic->GetSimpleOutCards(hints, p.hand, lead, 1, 0, p.colour, p.type, p.linkFirst);
            benchmark::DoNotOptimize(hints.data());
        }
    };
    using Clock = std::chrono::steady_clock;
    // Per position its samples of each pass; a position costs the median of them, so that a pass
    // another process interrupts does not count as a slow position.
    std::vector<std::vector<double>> samples(table.size());
    for (auto _ : state) {
        double pass = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const auto start = Clock::now();
            for (int r = 0; r < kRepeats; ++r)
                run(table[i]);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kRepeats;
            samples[i].push_back(ns);
            pass += ns;
        }
        state.SetIterationTime(pass / 1e9 / static_cast<double>(table.size()));
    }
    std::vector<double> costs;
    for (std::vector<double>& position : samples)
        if (!position.empty())
            costs.push_back(percentile(position, 0.5));
    if (costs.empty())
        return;
    state.counters["p50_ns"] = percentile(costs, 0.5);
    state.counters["p99_ns"] = percentile(costs, 0.99);
}

void positionArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"cards", "packs", "lead", "hints"});
    for (int call : {Validation, Hints}) {
        for (int lead : {SingleLead, PairLead, TractorLead, ThrowLead})
            for (int cards : {25, 33})
                b->Args({cards, 2, lead, call});
        for (int lead : {SingleLead, PairLead, TractorLead, ThrowLead, ThrowLinkedLead})
            for (int cards : {25, 33, 48})
                b->Args({cards, 3, lead, call});
    }
}

} // namespace

// An iteration's time is the mean of a call, not the pass's: the passes are counted, not timed to
// a minimum.
BENCHMARK(BM_RandomPositions)
    ->Apply(positionArgs)
    ->UseManualTime()
    ->Iterations(kPasses)
    ->Unit(benchmark::kNanosecond);
