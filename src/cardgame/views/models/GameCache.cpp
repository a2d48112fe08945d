/*
 * Answers questions about the private table by fetching the state store afresh in each query and
 * combining a few of its fields. Every query that needs the store goes through store() and has its
 * own answer for a null result, so callers may ask before the table is loaded. The score sheet is
 * built on top of the per-round and per-user lookups, while the ranking walks the seats and the
 * score list itself.
 */
#include "cardgame/views/models/GameCache.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/views/models/GameData.h"

#include "engine/platform/Application.h"
#include "host/AppDelegateBase.h"
#include "host/GameRoom.h"
#include "host/HostObjects.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <algorithm>

namespace TrelMoor {

GameCache::GameCache(Loader& loader)
    : _loader(loader)
{
}

GameData* GameCache::store() const
{
    // Asking for the store does not make one: a query before the table exists answers as empty.
    if (!_loader.isLoaded(ModuleName::GameData))
        return nullptr;
    return _loader.require<GameData>(ModuleName::GameData).get();
}

bool GameCache::isFriendRoom() const
{
    GameData* data = store();
    const GameClientState* table = data ? data->tableState() : nullptr;
    return table && table->_boxMode;
}

// Judges by the room's own option, not by the table state's _boxMode. When the store or its
// session is absent it falls back to the host's current session, so it can answer before the table
// is loaded.
bool GameCache::isFriendRoomByLobby() const
{
    GameData* data = store();
    std::shared_ptr<host::RoomSession> session = data ? data->roomSession() : nullptr;
    if (!session && host::hostExists())
        session = host::theGameAppRuntime().GetRoomSession();
    auto room = session ? session->GetGameRoom() : nullptr;
    return room && room->HasRoomOption(host::GameDefine::ROOM_OPT_GAMEBOX_TABLE);
}

bool GameCache::isFirstFriendRoom() const
{
    GameData* data = store();
    if (!data)
        return true;
    // Round 0 alone is not enough: once the player is in play the answer turns false, even though
    // the round counter may still be 0.
    return data->curRound() == 0 && !(data->myself() && data->myself()->InPlay());
}

int GameCache::getCardModel() const
{
    GameData* data = store();
    const GameClientState* table = data ? data->tableState() : nullptr;
    // The order matters when both flags are set: the random step value wins over 510K mode.
    if (table && table->_randStepValue)
        return kRandBranker;
    if (table && table->_is510KMode)
        return k510K;
    return k2ToA;
}

bool GameCache::isFriendComplete() const
{
    GameData* data = store();
    // With 8 rounds agreed, this is false at round 7 and true at round 8. GameData::init sets both
    // counters to 0, and 0 >= 0 also gives true.
    return data && data->curRound() >= data->boxRound();
}

bool GameCache::isSitFull() const
{
    GameData* data = store();
    if (!data)
        return false;
    return std::ranges::all_of(data->userData(), [](const GameData::UserData& seat) { return seat.gameUser != nullptr; });
}

bool GameCache::isOwner(uint16_t view) const
{
    GameData* data = store();
    // isFriendRoom is true only when the store exists, so past this line data is not null. The
    // seat check has to come before view is used as an index.
    if (!isFriendRoom() || !Seats<int>::isSeat(view))
        return false;
    const auto& user = data->userData()[view].gameUser;
    return user && user->chairId == data->ownerChairId();
}

bool GameCache::isOwnerByChairId(uint16_t chair) const
{
    GameData* data = store();
    // The short circuit guards data: without a store isFriendRoom is false and the pointer is not
    // read.
    return isFriendRoom() && data->ownerChairId() == chair;
}

std::optional<UserScore> GameCache::getByRound(int round, uint32_t userId) const
{
    GameData* data = store();
    if (!data)
        return std::nullopt;
    // The first matching record wins if a round holds more than one for the same user.
    for (const auto& record : data->scoreList())
        if (static_cast<int>(record.currentRound) == round && record.userId == userId)
            return record;
    return std::nullopt;
}

std::vector<UserScore> GameCache::getRoundInfo(int round) const
{
    std::vector<UserScore> records;
    if (GameData* data = store())
        for (const auto& record : data->scoreList())
            if (static_cast<int>(record.currentRound) == round)
                records.push_back(record);
    return records;
}

std::shared_ptr<host::RoomUser> GameCache::getUserInfo(uint32_t userId) const
{
    GameData* data = store();
    if (!data)
        return nullptr;
    for (const auto& seat : data->userData())
        if (seat.gameUser && seat.gameUser->id == userId)
            return seat.gameUser;
    return nullptr;
}

int GameCache::getNetStatus() const
{
    // Tested before the host is consulted, so Windows gets its fixed answer even when no host
    // exists.
    if (engine::Application::instance().getPlatformName() == "windows")
        return 1;
    return host::hostExists() ? host::theAppDelegateBase().getNetWorkStatus() : 0;
}

std::vector<GameCache::RankRow> GameCache::getUserScoreRank() const
{
    std::vector<RankRow> rows;
    GameData* data = store();
    if (!data || data->curRound() <= 0)
        return rows;
    for (uint16_t view = 1; view <= 4; ++view) {
        const auto& seat = data->userData()[view];
        if (!seat.gameUser)
            continue;
        RankRow row;
        row.user = seat.gameUser;
        row.nicName = seat.nickName;
        row.headTex = seat.headTex;
        row.maxRound = data->curRound();
        row.isOwner = view == data->ownerViewid();
        for (const auto& record : data->scoreList()) {
            // Counts only this user's records from round 1 up to the current one: at round 3,
            // records numbered 0 or 4 are left out.
            if (record.userId != seat.gameUser->id || record.currentRound < 1 ||
                static_cast<int>(record.currentRound) > data->curRound())
                continue;
            // The total and the wins come from different fields: records with score 5 and -3 and
            // compensationScore 10 and -6 give a total of 4 and one win.
            row.score += record.compensationScore;
            row.wincount += record.score > 0;
        }
        rows.push_back(std::move(row));
    }
    // Being stable, the sort keeps players with equal totals in view order, 1 to 4.
    std::ranges::stable_sort(rows, [](const RankRow& a, const RankRow& b) { return a.score > b.score; });
    return rows;
}

// Fills each round in two passes: users still seated take the column of their record's position,
// then the remaining records take the free columns from the left. If the second of four users has
// gone, columns 0, 2 and 3 are filled first and that record lands in column 1.
std::vector<GameCache::RoundRow> GameCache::getAchList() const
{
    std::vector<RoundRow> sheet;
    GameData* data = store();
    if (!data)
        return sheet;
    auto face = [](const std::string& custom, int32_t faceId) {
        return host::hostExists() ? host::theAppDelegateBase().loadFace(custom, faceId) : std::string();
    };
    for (int round = 1; round <= data->boxRound(); ++round) {
        const auto records = getRoundInfo(round);
        // Rounds without records get no row, so a row's index is not its round number: records for
        // rounds 1 and 3 alone give two rows.
        if (records.empty())
            continue;
        RoundRow row;
        std::array<bool, 4> taken{};
        std::vector<const UserScore*> left;
        for (size_t i = 0; i < records.size(); ++i) {
            auto user = getUserInfo(records[i].userId);
            if (!user || i >= 4) {
                // Points into records, which stays alive and unchanged until this round's row is
                // finished.
                left.push_back(&records[i]);
                continue;
            }
            taken[i] = true;
            row.score[i] = records[i].compensationScore;
            row.nickName[i] = user->nickName;
            row.headTex[i] = face(user->GetCustomFace(), user->GetFaceId());
        }
        for (const UserScore* record : left) {
            auto free = std::ranges::find(taken, false);
            // A fifth record finds all four columns taken and is dropped.
            if (free == taken.end())
                break;
            const size_t column = static_cast<size_t>(free - taken.begin());
            *free = true;
            row.score[column] = record->compensationScore;
            row.nickName[column] = record->nickName;
            // No user object is at hand here, so the name comes from the record and the face from
            // an empty custom face with id 0.
            row.headTex[column] = face("", 0);
        }
        sheet.push_back(std::move(row));
    }
    return sheet;
}

int64_t GameCache::getBaseScore() const
{
    GameData* data = store();
    const GameClientState* table = data ? data->tableState() : nullptr;
    return table ? table->_baseScore : 0;
}

} // namespace TrelMoor
