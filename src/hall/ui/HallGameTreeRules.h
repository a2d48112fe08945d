// The rules of the hall's game tree pages as pure functions: which tree nodes a hall shows for
// the app's channel and the login's wealth, how UI-behave ids split into main and sub entries
// and icons, how the home page takes its entries out of the lists, and the tile images.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostEnums.h"

namespace host {
class GameTreeNode;
}

namespace hall::GameTreeRules {

using NodePtr = std::shared_ptr<host::GameTreeNode>;

// A UI-behave id of 10^8 or more is a sub entry; the rest modulo 10^8 is the icon id (0: none).
inline constexpr int64_t kSubEntryBase = 100000000;
int64_t getGameIconId(int64_t uiBehaveId);
bool isMainGameIcon(int64_t uiBehaveId);

// "min~max", either side may be empty; a text without "~" is a minimum only. A part that is no
// number gives none.
struct WealthRange {
    std::optional<int64_t> min, max;
};
WealthRange parseWealthRange(std::string_view text);

// True when the node is shown (the name reads the other way round): a black-channel text that
// contains the app's channel hides it; with a minimum, a wealth below it (or above a maximum)
// hides it; without a minimum the range is not applied.
bool isGameTreeHide(const WealthRange& range, std::string_view blackChannel, std::string_view appChannel,
                    int64_t wealth);

struct EntryLists {
    std::vector<NodePtr> mainGame;
    std::vector<NodePtr> subGame;
    size_t size() const { return mainGame.size() + subGame.size(); }
    // The main entries, then the sub entries.
    std::vector<NodePtr> all() const;
};

// The lists without the home page's entries: its first three (`three`) or first two, taken from
// the main list first.
EntryLists getRightGameList(EntryLists lists, bool three);

// How the home page uses the entries: large tiles for the first two, the third small tile (the
// private-table tile unless the switch hides it, else the third entry), and the more-games tile
// holding the rest.
struct HomeSplit {
    NodePtr first, second;  // large tiles; none keeps the template
    NodePtr third;          // the third entry's small tile, when the private-table tile is hidden
    bool privateTile = false;
    bool thirdTileShown = false;
    bool moreGames = false; // the more-games tile is shown and opens `rest`
    EntryLists rest;
};
HomeSplit splitHome(const EntryLists& lists, bool gameBoxTileHidden);

// Tile images by tile and node kind.
enum class Tile { HomeLarge, HomeThird, PageMain, PageSub };
enum class Part { Image, Title };
struct TileNode {
    int64_t iconId = 0;
    host::GTIType type = host::GTIType::GTI_UNKNOWN;
    uint32_t data = 0;                  // the game id of a game
    std::optional<int> categoryType;    // of a category's record, when it has one
    std::optional<uint32_t> categoryId; // of a category's record
};
// The image; none keeps the template's. Page tiles have one image (their button), whatever Part.
std::optional<std::string> tileImage(Tile tile, Part part, const TileNode& node);

} // namespace hall::GameTreeRules
