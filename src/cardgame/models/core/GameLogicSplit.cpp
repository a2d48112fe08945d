// Splitting cards, or per-slot counts, into singles, pairs, triples and tractors.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/TractorUnits.h"

#include <algorithm>

namespace TrelMoor {

using namespace GameShare;

namespace {

using tractor_units::sortLongestFirst;

void removeCopies(CardList& cards, const std::vector<CardList>& tractors, std::size_t copies)
{
    for (const CardList& tractor : tractors)
        for (uint8_t unit : tractor)
            for (std::size_t i = 0; i < copies; ++i)
                if (const auto it = std::find(cards.begin(), cards.end(), unit); it != cards.end())
                    cards.erase(it);
}

} // namespace

void GameLogic::groupIdentical(const CardList& cards, std::size_t begin, std::size_t end, SplitedCardsTag& out)
{
    for (std::size_t i = begin; i < end;) {
        std::size_t j = i + 1;
        while (j < end && cards[j] == cards[i])
            ++j;
        std::size_t size = j - i;
        // More than three copies cannot occur with three packs; read them as triples, then pairs.
        for (; size >= 3 && size != 4; size -= 3)
            out.Triples.push_back(cards[i]);
        for (; size >= 2; size -= 2)
            out.Pairs.push_back(cards[i]);
        if (size == 1)
            out.Singles.push_back(cards[i]);
        i = j;
    }
}

// Chains the units (loose chains) into tractors and keeps the units that joined none.
void GameLogic::chainUnits(CardList& units, std::vector<CardList>& tractors) const
{
    if (units.size() < 2)
        return;
    std::vector<bool> taken(units.size(), false);
    looseChains(units, 0, tractors, &taken);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < units.size(); ++i)
        if (!taken[i])
            units[kept++] = units[i];
    units.resize(kept);
}

void GameLogic::SplitCards(const CardList& cards, int logicColor, SplitedCardsTag& out, int mode) const
{
    if (logicColor == LOGIC_CARD_COLOR_NULL)
        return;
    out.clear();
    const auto [begin, end] = colourStretch(cards, logicColor);
    if (begin == end)
        return;

    if (mode != CARD_TYPE_TRACTOR_2) {
        groupIdentical(cards, begin, end, out);
        chainUnits(out.Triples, out.Tractors3);
        chainUnits(out.Pairs, out.Tractors2);
    } else {
        CardList rest(cards.begin() + static_cast<std::ptrdiff_t>(begin),
                      cards.begin() + static_cast<std::ptrdiff_t>(end));
        GetTractor3Cards(rest, logicColor, 0, out.Tractors3);
        removeCopies(rest, out.Tractors3, 3);
        GetTractor2Cards(rest, logicColor, 0, out.Tractors2);
        removeCopies(rest, out.Tractors2, 2);
        groupIdentical(rest, 0, rest.size(), out);
    }
    sortLongestFirst(out.Tractors2);
    sortLongestFirst(out.Tractors3);
}

namespace {

// One run scan over the slots from the highest down: a slot with at least `threshold` cards joins
// the run; of the level range's slots (one rank) only the first that qualifies joins, the others
// are passed over without breaking the run. Runs of two or more slots become tractors and give up
// `threshold` cards per slot.
void scanRuns(std::vector<int>& counts, const Pair& range, int threshold, std::vector<std::vector<int>>& tractors)
{
    const int n = static_cast<int>(counts.size());
    auto inRange = [&](int slot) { return range.first != -1 && slot >= range.first && slot <= range.second; };
    int rangeSlotJoined = 0;
    std::vector<int> run;
    auto close = [&] {
        if (run.size() >= 2) {
            for (int slot : run)
                counts[static_cast<std::size_t>(slot - 1)] -= threshold;
            tractors.push_back(run);
        }
        run.clear();
    };
    for (int slot = n; slot >= 1; --slot) {
        const bool enough = counts[static_cast<std::size_t>(slot - 1)] >= threshold;
        if (enough && !inRange(slot)) {
            run.push_back(slot);
        } else if (inRange(slot)) {
            if (enough && rangeSlotJoined == 0) {
                rangeSlotJoined = slot;
                run.push_back(slot);
            }
        } else {
            close();
        }
    }
    close();
}

} // namespace

void GameLogic::SplitIndex(const std::vector<int>& counts, const Pair& levelRange, SplitedSlotsTag& out, int mode)
{
    std::vector<int> left = counts;
    const int n = static_cast<int>(left.size());
    if (mode == CARD_TYPE_TRACTOR_2) {
        scanRuns(left, levelRange, 2, out.Tractors2);
    } else if (mode == CARD_TYPE_SAME_3) {
        for (int slot = n; slot >= 1; --slot) {
            int& count = left[static_cast<std::size_t>(slot - 1)];
            if (count >= 3) {
                out.Triples.push_back(slot);
                count -= 3;
            }
        }
        scanRuns(left, levelRange, 2, out.Tractors2);
    } else {
        scanRuns(left, levelRange, 3, out.Tractors3);
        scanRuns(left, levelRange, 2, out.Tractors2);
    }
    for (int slot = n; slot >= 1; --slot) {
        switch (left[static_cast<std::size_t>(slot - 1)]) {
        case 1: out.Singles.push_back(slot); break;
        case 2: out.Pairs.push_back(slot); break;
        case 3: out.Triples.push_back(slot); break;
        default: break;
        }
    }
    sortLongestFirst(out.Tractors2);
    sortLongestFirst(out.Tractors3);
}

} // namespace TrelMoor
