// The store's tournament and automatic-matching handlers and the match state they keep. The
// match state lives as long as the store: a new table or room of the same entry keeps it.
#include "cardgame/views/models/GameData.h"

#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameEventEnum.h"

#include "host/GameRoom.h"
#include "host/MatchInfo.h"
#include "host/MatchInstance.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <map>

namespace TrelMoor {

namespace {
using host::GameDefine::USER_MATCH_FLAG_FINISHED;
using host::GameDefine::USER_MATCH_FLAG_MATCHER;
using host::GameDefine::USER_MATCH_FLAG_WAIT_RANK;

// The finished flag overrides the matcher flag: a user carrying both is no longer counted as a
// matcher.
bool isMatcherUser(const host::RoomUser& user)
{
    return user.HasMatchFlags(USER_MATCH_FLAG_MATCHER) && !user.HasMatchFlags(USER_MATCH_FLAG_FINISHED);
}

// Splits on one character and leaves out empty pieces. With '|', "a||b" gives "a" and "b": the
// piece between positions 2 and 2 has no length and is skipped. Empty text gives an empty vector.
std::vector<std::string> splitDropEmpty(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // start may equal the size, as after a trailing separator. find then returns npos, the empty
    // tail is dropped and the next start ends the loop.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}
} // namespace

// Turns reward text into rows whose first field is an image path. For example, "wealth|500,foo|2"
// becomes {"images/Task3/wealth.png", "500"} and {"images/Package3/default.png", "2"}, because
// "foo" has no entry in the map.
GameData::RewardList GameData::createRewardsTable(std::string_view text)
{
    static const std::map<std::string, std::string, std::less<>> icons = {
        {"card", "items/img/027.png"},
        {"dog", "items/img/2202.png"},
        {"egg", "items/img/1012.png"},
        {"flower", "items/img/1013.png"},
        {"horn", "items/img/002.png"},
        {"telfee", "lottery/phone_lottery.png"},
        {"ticket", "images/Task3/ticket.png"},
        {"wealth", "images/Task3/wealth.png"},
    };
    RewardList rewards;
    for (const std::string& reward : splitDropEmpty(text, ',')) {
        // Empty fields vanish here too, so later ones move forward: "card||3" yields two fields,
        // not three.
        std::vector<std::string> fields = splitDropEmpty(reward, '|');
        // A reward made only of separators, such as "|", is not empty text but splits into
        // nothing, and front() on an empty vector is undefined.
        if (fields.empty())
            continue;
        auto icon = icons.find(fields.front());
        fields.front() = icon == icons.end() ? "images/Package3/default.png" : icon->second;
        rewards.push_back(std::move(fields));
    }
    return rewards;
}

// Prefers the client's own user and uses _myself only when there is no client. The result can be
// null, so callers test it.
std::shared_ptr<host::RoomUser> GameData::matchUser() const { return _client ? _client->GetMyself() : _myself; }

// Takes a new matching stage of the instance; false when its index is none or unchanged.
bool GameData::readStage(const host::MatchInstance& instance)
{
    const uint8_t index = instance.GetMatchingStageIndex();
    if (index == host::INVALID_MATCHING_STAGE_INDEX || index == _matchTb.stageIndex)
        return false;
    _matchTb.stageIndex = index;
    // Without a match, stageMode and winnerCount keep their earlier values.
    if (auto match = instance.GetMatch()) {
        host::MatchStage stage = match->GetMatchingStageByIndex(index);
        _matchTb.stageMode = int(stage.nStageMode);
        _matchTb.winnerCount = stage.dwWinnerCount;
    }
    _matchTb.matchingCount = instance.GetMatchingUserCount();
    _matchTb.loseScore = instance.GetLoseScore();
    return true;
}

// Fills _matchTb from the widest source to the narrowest: room, own user, then match instance. An
// early return leaves the remaining fields as they were.
void GameData::initMatchTable()
{
    auto room = _roomSession ? _roomSession->GetGameRoom() : nullptr;
    if (auto match = room ? room->GetMatch() : nullptr) {
        _matchTb.stageCount = int(match->GetMatchingStagesCount());
        _matchTb.matchDetail = match->GetRewardDetail();
    }
    auto me = matchUser();
    if (!me)
        return;
    _matchTb.isMatcher = isMatcherUser(*me);
    if (!_matchTb.isMatcher)
        return;
    _matchTb.isWaitRank = me->HasMatchFlags(USER_MATCH_FLAG_WAIT_RANK);
    auto instance = me->GetMatchInstance();
    if (!instance)
        return;
    // Stored before the test, so the stage is known even when the instance is not in its matching
    // stage and the rank and counts are not read.
    _matchTb.matchStage = instance->GetMatchStage();
    if (_matchTb.matchStage != host::MATCH_STATUS_STAGE_MATCHING)
        return;
    _matchTb.rank = me->GetMatchRank();
    // Set here as well because readStage returns before copying the count when the stage index is
    // unchanged.
    _matchTb.matchingCount = instance->GetMatchingUserCount();
    readStage(*instance);
}

// The user must not be null; it is read without a test. When one update carries both fields, the
// flags come first so that the rank branch sees the new isMatcher.
void GameData::matchUserUpdate(const UserPtr& user)
{
    if (user->IsFieldUpdate(host::UserGameFields::MATCH_FLAGS)) {
        _matchTb.isMatcher = isMatcherUser(*user);
        _matchTb.isWaitRank = user->HasMatchFlags(USER_MATCH_FLAG_WAIT_RANK);
        // Posted on every flag change, with false when the user has stopped being a matcher, so a
        // waiting display can also be ended.
        postEvent(GameEvents::E_EVENT_MATCH_WAIT_RANK, {_matchTb.isMatcher && _matchTb.isWaitRank});
    }
    if (user->IsFieldUpdate(host::UserGameFields::MATCH_RANK_EX)) {
        if (_matchTb.isMatcher) {
            // The rank comes from the stored user in entry 1 when there is one, and from the
            // updated user otherwise.
            const UserPtr& stored = _userData[1].gameUser;
            _matchTb.rank = (stored ? stored : user)->GetMatchRank();
        }
        postEvent(GameEvents::E_EVENT_MATCH_UPDATE_RANK);
    }
}

void GameData::handleUserStatusUpdated(const UserPtr& user)
{
    if (_isDisConnected)
        return;
    if (!user || !isPlayer(user))
        return;
    if (user->IsMatchingTable()) {
        if (!_isGameEnding)
            postEvent(GameEvents::E_EVENT_MATCH_TABLE_ANI, {true});
    } else if (user->InSit()) {
        // The last status is tested as a bit mask, so other bits may be set too. Ready is sent
        // only in a match, with a client, when the user came to the seat from matching a table.
        if (_isMatch && (user->GetLastStatus() & host::GameDefine::ROOM_US_MATCHING_TABLE) != 0 && _client)
            _client->SendGetReady();
    }
    // Reached by both branches and by users in neither state, so the general update runs for each
    // player that passes the checks above.
    userUpdate(user);
}

void GameData::handleMatchResult(const host::UserMatchResult& result, const MatchReward& reward)
{
    if (_isDisConnected)
        return;
    // A reward id of 0 leaves rewardsTb alone. The table is filled before the event goes out, so
    // whoever reacts to the event finds the new rows.
    if (reward.rewardId != 0)
        _matchTb.rewardsTb = createRewardsTable(reward.rewardName);
    postEvent(GameEvents::E_EVENT_MATCH_RESULT, {result});
}

// Shared end of the two match-ended handlers; the room's int reason widens to int64_t without
// loss.
void GameData::matchEnded(int64_t reason)
{
    if (!_isDisConnected)
        postEvent(GameEvents::E_EVENT_MATCH_ENDED, {reason});
}

void GameData::handleMatchEnded(const int64_t& reason) { matchEnded(reason); }
void GameData::handleRoomMatchEnded(const int& reason, const int64_t&) { matchEnded(reason); }

void GameData::handleMatchInstanceUpdated(const MatchPtr& instance)
{
    if (_isDisConnected || !_matchTb.isMatcher)
        return;
    // Only a change of the user count during the matching stage passes; other field updates are
    // ignored to avoid needless rank refreshes.
    if (!instance || !instance->IsFieldUpdate(host::MatchInstanceFields::MATCHINST_FIELD_MATCHING_USER_COUNT)
        || instance->GetMatchStage() != host::MATCH_STATUS_STAGE_MATCHING)
        return;
    _matchTb.matchingCount = instance->GetMatchingUserCount();
    postEvent(GameEvents::E_EVENT_MATCH_UPDATE_RANK);
}

void GameData::matchStatus(const std::shared_ptr<host::MatchInstance>& instance)
{
    if (_isDisConnected || !instance)
        return;
    auto me = matchUser();
    auto mine = me ? me->GetMatchInstance() : nullptr;
    // Instances are compared by index, not by pointer, so a different object for the same instance
    // still counts as one's own.
    if (!mine || mine->GetIndex() != instance->GetIndex())
        return;
    auto match = instance->GetMatch();
    if (instance->GetMatchStage() != host::MATCH_STATUS_STAGE_MATCHING || !match
        || match->GetMode() != host::MatchMode::MATCH_MODE_NORMAL)
        return;
    // readStage returns false for a repeated stage index, so a second status for the same stage
    // posts no events.
    if (!readStage(*instance))
        return;
    postEvent(GameEvents::E_EVENT_MATCH_STAGE_CHANGE);
    postEvent(GameEvents::E_EVENT_MATCH_UPDATE_RANK);
}

void GameData::handleMatchStatus(const MatchPtr& instance) { matchStatus(instance); }

void GameData::handleRoomMatchStatus(const std::shared_ptr<host::MatchInstance>& instance, const int64_t&)
{
    matchStatus(instance);
}

void GameData::handleMatchLoseScoreUpdate(const MatchPtr& instance)
{
    if (_isDisConnected || !_matchTb.isMatcher)
        return;
    if (!instance)
        return;
    // Overwrites the value that readStage took at the start of the stage, so the score can move
    // while the stage index stays the same.
    _matchTb.loseScore = instance->GetLoseScore();
    postEvent(GameEvents::E_EVENT_MATCH_LOSE_SCORE_UPDATE);
}

// Sign-up and quitting belong to the hall's screens.
void GameData::handleSignMatch() {}
void GameData::handleQuitMatch() {}
void GameData::handleRoomSignMatch(const int&, const int64_t&) {}
void GameData::handleRoomQuitMatch(const int&, const int64_t&) {}
void GameData::handleUserMatchTable() {}
void GameData::handleUserCancelMatchTable() {}

void GameData::handleMatchUserCountUpdate(const int64_t& count)
{
    _isReMatchTbl = false;
    postEvent(GameEvents::E_EVENT_MATCH_USER_CNT, count);
    // Only a count of exactly 4 in an audition room sends the request; 3 or 5 just posts the
    // count. INVALID_CHAIR in both places means that no particular seat is named.
    if (_scoreType == host::ScoreType::AUDITION && count == 4 && _roomSession)
        _roomSession->SendSitdown(INVALID_CHAIR, INVALID_CHAIR, "");
}

void GameData::handleMatchTableAgain(const int64_t& reason)
{
    _matchTblReason = int(reason);
    clearOtherViews(false);
    // Posts the stored reason, already narrowed to int, not the original argument. _isReMatchTbl
    // is cleared only after the views are cleared and the event is posted.
    postEvent(GameEvents::E_EVENT_MATCHTBL_AGAIN, std::optional<int64_t>(_matchTblReason));
    _isReMatchTbl = false;
}

} // namespace TrelMoor
