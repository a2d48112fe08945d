// The rules of the private-table dialog that need no screen: row numbering and backgrounds, the
// share record of a table, the record request's game ids, the paging of the record overview,
// column places, and which replay may start from which file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/StrStrMap.h"

namespace host {
class GameBoxInfo;
}

namespace hall::GameBoxListRules {

// Row n (from 1) of my tables: "n." and the background, image 2 for odd rows, 1 for even ones.
std::string rowNumberText(int n);
std::string rowBackground(int n);

// The text with every `mark` replaced by `value`, as plain text.
std::string withMark(std::string_view text, std::string_view mark, std::string_view value);

// A lobby update that marks any changed field.
bool hasUpdateMask(const host::GameBoxInfo& box);

struct ShareInput {
    std::string gameName;
    uint32_t boxCode = 0;
    std::string settleContent;
    int64_t appGameId = 0; // the app's game, not the table's
    int64_t appId = 0;
    std::string site;      // the configured share-site address
    std::string imagePath; // full path of the app icon
};
host::StrStrMap boxShareRecord(const ShareInput& input);

// The record request's game ids: the app's game, then each offered id that differs from it and
// that the lobby knows, joined by "&" (plain text; the request builder encodes it).
std::string recordGameIds(int64_t appGameId, const std::vector<int64_t>& offered,
                          const std::function<bool(int64_t)>& lobbyKnows);

// The record overview shows the newest records first, five more per load.
struct OverviewPaging {
    static constexpr int kPerPage = 5;
    int showCount = kPerPage; // rows the overview is to show
    int shown = 0;            // rows it shows now

    // Cuts the rows to show down to `records` and gives, for each row to add, the 0-based index
    // of its record in the stored list (row i shows record N - i + 1, counted from 1).
    std::vector<size_t> rowsToAdd(size_t records);
    // A load by scrolling: whether one is due, and the larger target.
    bool canLoadMore(size_t records) const { return size_t(shown) < records; }
    void growByOnePage() { showCount += kPerPage; }
    // The row (from 0) that lies at the bottom edge after a load by scrolling.
    int jumpRow() const { return shown - 6 < 0 ? 0 : shown - 6; }
};

// The overview is rebuilt when it was never built, when the stored stamp moved, or when the
// number of records changed (an answer with new records and no stamp).
bool overviewNeedsRebuild(bool built, std::optional<int64_t> builtStamp, std::optional<int64_t> storedStamp,
                          size_t builtRecords, size_t storedRecords);

// Column k (from 0) of `players` columns across `width`: w = floor(width / (2 players));
// overview rows at w (1 + 2k), round rows at w (0.9 + 1.8k).
float overviewColumnX(float width, size_t players, size_t k);
float roundColumnX(float width, size_t players, size_t k);

// A replay key from the server is used only when it can name no other file.
bool isSafeReplayKey(std::string_view key);
// "<writable>GameReplay/<gameId>/<key>.qrv"; none for a bad key or game id.
std::optional<std::string> replayFilePath(std::string writableDir, int64_t gameId, std::string_view key);

} // namespace hall::GameBoxListRules
