/*
 * Decides which game entries count as in range, how they are spread over the home page and which
 * picture a tile uses. The functions keep no state: they take values and return new ones. For the
 * home page, main entries come before sub entries; splitHome puts the leading ones on tiles and
 * getRightGameList cuts them off to give the rest, so both must follow that same order.
 */
#include "hall/ui/HallGameTreeRules.h"

#include <charconv>

namespace hall::GameTreeRules {

namespace {

// Accepts only text that is a number from end to end: "100" gives 100, while empty text, "100 ",
// "1e3" and values too large for int64_t give none.
std::optional<int64_t> number(std::string_view text)
{
    int64_t value = 0;
    if (text.empty())
        return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The count is capped at the list's size, so asking for too many empties the list instead of
// erasing past its end.
void dropFront(std::vector<NodePtr>& list, size_t count)
{
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size())));
}

} // namespace

// Works with isMainGameIcon: an id of kSubEntryBase + 7 has icon 7 and is not a main icon, while
// plain 7 has the same icon and is one.
int64_t getGameIconId(int64_t uiBehaveId) { return uiBehaveId % kSubEntryBase; }

bool isMainGameIcon(int64_t uiBehaveId) { return uiBehaveId / kSubEntryBase == 0; }

// "100~500" sets both ends, "100~" and "100" only the minimum, and "~500" only the maximum. A part
// that is not a number counts as absent.
WealthRange parseWealthRange(std::string_view text)
{
    const size_t tilde = text.find('~');
    if (tilde == std::string_view::npos)
        return {number(text), std::nullopt};
    return {number(text.substr(0, tilde)), number(text.substr(tilde + 1))};
}

// Gives true for wealth inside the range, ends included: for 100 to 500, both 100 and 500 give
// true, 99 and 501 false. Without a minimum the result is true whatever the maximum says. A
// blackChannel text that contains appChannel gives false before the range is considered.
bool isGameTreeHide(const WealthRange& range, std::string_view blackChannel, std::string_view appChannel, int64_t wealth)
{
    if (!blackChannel.empty() && blackChannel.find(appChannel) != std::string_view::npos)
        return false;
    if (!range.min)
        return true;
    if (wealth < *range.min)
        return false;
    return !(range.max && wealth > *range.max);
}

std::vector<NodePtr> EntryLists::all() const
{
    std::vector<NodePtr> out = mainGame;
    out.insert(out.end(), subGame.begin(), subGame.end());
    return out;
}

// Removes the two or three entries already on tiles, main ones first. With three set, 1 main and 5
// sub entries lose 1 and 2, leaving 3 sub entries. The lists come in by value, so the caller's
// stay whole.
EntryLists getRightGameList(EntryLists lists, bool three)
{
    const size_t taken = three ? 3 : 2;
    const size_t fromMain = std::min(taken, lists.mainGame.size());
    dropFront(lists.mainGame, fromMain);
    dropFront(lists.subGame, taken - fromMain);
    return lists;
}

HomeSplit splitHome(const EntryLists& lists, bool gameBoxTileHidden)
{
    HomeSplit split;
    const auto all = lists.all();
    const size_t n = all.size();
    if (n >= 1)
        split.first = all[0];
    if (n >= 2)
        split.second = all[1];
    // The private tile takes the third place unless it is hidden. Three entries therefore fill
    // three tiles with nothing left over when it is hidden, but otherwise give two entry tiles and
    // a rest of one.
    if (gameBoxTileHidden) {
        if (n >= 3) {
            split.third = all[2];
            split.thirdTileShown = true;
        }
        if (n > 3) {
            split.moreGames = true;
            split.rest = getRightGameList(lists, true);
        }
    } else {
        split.privateTile = true;
        split.thirdTileShown = true;
        if (n >= 3) {
            split.moreGames = true;
            split.rest = getRightGameList(lists, false);
        }
    }
    return split;
}

// A positive icon id comes first, then a game's own logo, then a category's picture; none means
// there is no picture for this node and tile. HomeThird with Title and icon 12 gives
// "images/addin/gametree/uibehave/newSub/title/12.png". The part matters only for the two home
// tiles.
std::optional<std::string> tileImage(Tile tile, Part part, const TileNode& node)
{
    const bool title = part == Part::Title;
    const char* home = tile == Tile::HomeLarge ? "newMain" : "newSub";
    if (node.iconId > 0) {
        const std::string id = std::to_string(node.iconId);
        switch (tile) {
        case Tile::HomeLarge:
        case Tile::HomeThird:
            return std::string("images/addin/gametree/uibehave/") + home + (title ? "/title/" : "/img/") + id + ".png";
        case Tile::PageMain:
            return "images/addin/gametree/uibehave/main/" + id + ".png";
        case Tile::PageSub:
            return "images/addin/gametree/uibehave/sub/" + id + ".png";
        }
    }
    if (node.type == host::GTIType::GTI_GAME) {
        const std::string g = std::to_string(node.data);
        switch (tile) {
        case Tile::HomeLarge:
        case Tile::HomeThird:
            return std::string("images/addin/game/logo/") + home + (title ? "/title/" : "/img/") + g + ".png";
        case Tile::PageMain:
            return "images/addin/game/logo/main/" + g + ".png";
        case Tile::PageSub:
            return std::nullopt;
        }
    }
    // A category whose type is not known gets no picture, even if it has an id.
    if (node.type != host::GTIType::GTI_CATEGORY || !node.categoryType)
        return std::nullopt;
    const bool match = *node.categoryType == host::GameDefine::CATEGORY_TYPE_MATCH;
    const std::string c = std::to_string(node.categoryId.value_or(0));
    const std::string sub = tile == Tile::HomeLarge ? "main" : "sub";
    switch (tile) {
    case Tile::HomeLarge:
    case Tile::HomeThird:
        // Match categories share one picture per tile kind instead of one per id: HomeLarge with
        // Title gives "images/addin/category/newMain/title/match_main_title.png".
        if (match)
            return std::string("images/addin/category/") + home + (title ? "/title/match_" : "/img/match_") + sub +
                   (title ? "_title.png" : "_img.png");
        return std::string("images/addin/category/") + home + (title ? "/title/" : "/img/") + c + ".png";
    case Tile::PageMain:
        return match ? std::string("images/addin/category/main/match_main_btn.png") : "images/addin/category/main/" + c + ".png";
    case Tile::PageSub:
        return match ? std::string("images/addin/category/main/match_sub_btn.png") : "images/addin/category/sub/" + c + ".png";
    }
    return std::nullopt;
}

} // namespace hall::GameTreeRules
