// Splitting cards, or per-slot counts, into singles, pairs, triples and tractors.
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameLogicUnits.h"

#include <algorithm>

namespace TrelMoor {

using namespace GameShare;

void GameLogic::SplitCards(const CardList& cards, int logicColor, SplitedCardsTag& out, int mode) const
{
    splitInto(cards, logicColor, out, mode);
}

void GameLogic::SplitIndex(const std::vector<int>& counts, const Pair& levelRange, SplitedSlotsTag& out, int mode)
{
    splitIndexInto(counts, levelRange, out, mode);
}

} // namespace TrelMoor
