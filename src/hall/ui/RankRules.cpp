/*
 * Paging arithmetic for the rank lists, worked out from the arguments alone.
 */
#include "hall/ui/RankRules.h"

#include <algorithm>

namespace hall::RankRules {

size_t rowsToShow(size_t wanted, int64_t totalCount, size_t held)
{
    // A negative total counts as 0, since the cast would turn it into a huge size.
    const size_t total = totalCount > 0 ? size_t(totalCount) : 0;
    return std::min({wanted, total, held});
}

size_t pageGrowth(Tab tab) { return tab == Tab::Active ? 4 : 5; }

bool canLoadMore(const Paging& paging, int64_t totalCount)
{
    return paging.loadFinished && totalCount > 0 && paging.shown < size_t(totalCount);
}

float jumpPercent(size_t rowsBefore, size_t rowsAfter)
{
    return rowsAfter == 0 ? 0 : float(rowsBefore) / float(rowsAfter) * 100;
}

size_t jumpRow(Tab tab, size_t shown)
{
    const size_t back = tab == Tab::Active ? 5 : 6;
    // With 9 rows shown the activity tab gives 4; 5 or fewer give 0.
    return shown > back ? shown - back : 0;
}

} // namespace hall::RankRules
