// The rank dialog's paging without a screen: how many rows a tab shows, how a page grows, and
// where the view moves after a page.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hall::RankRules {

enum class Tab { Active, Score };

constexpr size_t kFirstPage = 5;

struct Paging {
    size_t shown = 0;
    size_t toShow = kFirstPage;
    bool loadFinished = true;
};

// Rows to show, capped at TotalCount and at the rows the answer holds.
size_t rowsToShow(size_t wanted, int64_t totalCount, size_t held);
// The rows a further page adds: 4 on the activity tab, 5 on the score tab.
size_t pageGrowth(Tab tab);
// Whether a scroll to the bottom loads a page.
bool canLoadMore(const Paging& paging, int64_t totalCount);
// After a page on Android: the vertical percent of the scroll range, rows before / rows after.
float jumpPercent(size_t rowsBefore, size_t rowsAfter);
// Elsewhere: the row (from 0) whose lower edge goes to the view's lower edge.
size_t jumpRow(Tab tab, size_t shown);

} // namespace hall::RankRules
