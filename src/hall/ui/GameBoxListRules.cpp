/*
 * Computes the texts, ids, positions and paths that the private-table dialog shows or sends,
 * without touching a widget. Most of it is plain functions of their arguments; the paging alone
 * keeps state, which the dialog advances as it adds rows. A replay's path is built by one function
 * both before the download and when it is announced, so the two can be compared as strings.
 */
#include "hall/ui/GameBoxListRules.h"

#include <algorithm>
#include <cmath>

#include "engine/base/TextReplace.h"
#include "host/GameBoxInfo.h"
#include "host/HostEnums.h"

namespace hall::GameBoxListRules {

namespace {

constexpr size_t kMaxReplayKey = 64;

} // namespace

std::string rowNumberText(int n) { return std::to_string(n) + "."; }

std::string rowBackground(int n) { return "images/GameBoxList3/item_bg_" + std::to_string(n % 2 + 1) + ".png"; }

std::string withMark(std::string_view text, std::string_view mark, std::string_view value)
{
    std::string out(text);
    engine::replaceAll(out, mark, value);
    return out;
}

bool hasUpdateMask(const host::GameBoxInfo& box)
{
    for (int field = 0; field < host::UpdateDefine::USER_BOX_END; ++field)
        if (box.HasUpdateMask(field))
            return true;
    return false;
}

host::StrStrMap boxShareRecord(const ShareInput& in)
{
    const std::string code = std::to_string(in.boxCode);
    std::string site = in.site;
    // The slash is added only to the copy used for the page address; the three site entries keep
    // the configured text unchanged.
    if (!site.empty() && site.back() != '/')
        site += '/';
    const std::string url = site + "wx/wx_fx.html?gameid=" + std::to_string(in.appGameId) +
                            "&appid=" + std::to_string(in.appId) + "&boxid=" + code + "&command=entergamebox";
    return {
        {"site", in.site},
        {"siteUrl", in.site},
        {"titleUrl", in.site},
        {"title", "Tm<" + in.gameName + "> 包厢号：【" + code + "】<点击加入>"},
        {"url", url},
        {"text", "Hi，我在玩" + in.gameName + ", 开了一个" + in.settleContent + "场包厢，快来一起玩吧！"},
        {"imagePath", in.imagePath},
    };
}

// With app game 10, offered ids 10, 12 and 15, and a lobby that knows 10 and 12, the result is
// "10&12". Without a lookup function only the app's id remains.
std::string recordGameIds(int64_t appGameId, const std::vector<int64_t>& offered,
                          const std::function<bool(int64_t)>& lobbyKnows)
{
    std::string ids = std::to_string(appGameId);
    for (int64_t id : offered)
        if (id != appGameId && lobbyKnows && lobbyKnows(id))
            ids += "&" + std::to_string(id);
    return ids;
}

std::vector<size_t> OverviewPaging::rowsToAdd(size_t records)
{
    // The cut keeps records - i from wrapping below zero. With 12 records, 5 shown and a target of
    // 10, i runs from 6 to 10 and gives indexes 6, 5, 4, 3, 2. The caller must raise shown for
    // each row.
    showCount = std::min(showCount, int(records));
    std::vector<size_t> rows;
    for (int i = shown + 1; i <= showCount; ++i)
        rows.push_back(records - size_t(i));
    return rows;
}

bool overviewNeedsRebuild(bool built, std::optional<int64_t> builtStamp, std::optional<int64_t> storedStamp,
                          size_t builtRecords, size_t storedRecords)
{
    // Two absent stamps compare as equal, so in that case the record count alone decides.
    return !built || builtStamp != storedStamp || builtRecords != storedRecords;
}

namespace {

float columnUnit(float width, size_t players)
{
    // A width of 750 with 4 players gives floor(93.75) = 93; no players gives 0 instead of a
    // division by zero.
    return players == 0 ? 0 : std::floor(width / float(2 * players));
}

} // namespace

float overviewColumnX(float width, size_t players, size_t k) { return columnUnit(width, players) * float(1 + 2 * k); }

float roundColumnX(float width, size_t players, size_t k)
{
    return columnUnit(width, players) * (0.9f + 1.8f * float(k));
}

bool isSafeReplayKey(std::string_view key)
{
    if (key.empty() || key.size() > kMaxReplayKey)
        return false;
    // Dots and slashes are refused, so a key like "../x" can't lead out of the game's replay
    // folder.
    return std::ranges::all_of(key, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::optional<std::string> replayFilePath(std::string writableDir, int64_t gameId, std::string_view key)
{
    if (gameId <= 0 || !isSafeReplayKey(key))
        return std::nullopt;
    if (!writableDir.empty() && writableDir.back() != '/')
        writableDir += '/';
    return writableDir + "GameReplay/" + std::to_string(gameId) + "/" + std::string(key) + ".qrv";
}

} // namespace hall::GameBoxListRules
