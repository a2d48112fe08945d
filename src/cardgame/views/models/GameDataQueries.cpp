// The read side of the store: the queries the table's views call.
#include "cardgame/views/models/GameData.h"

#include "cardgame/Print.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameClient.h"

#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/HostObjects.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"

#include <charconv>

namespace TrelMoor {

// isSeat is checked first, so an out-of-range view gives false and never reaches the index.
bool GameData::seatFlag(const Seats<bool>& flags, uint16_t view)
{
    return Seats<bool>::isSeat(view) && flags[view];
}

// Needs both room options; with no session or no room the answer is false.
bool GameData::isAutoMatchTable() const
{
    auto room = _roomSession ? _roomSession->GetGameRoom() : nullptr;
    return room && room->HasRoomOption(host::GameDefine::ROOM_OPT_MATCH_TABLE_FOR_USER) &&
           room->HasRoomOption(host::GameDefine::ROOM_OPT_SERVER_CTRL_SIT);
}

// A zero limit or zero current round counts as complete. With a limit of 8, round 7 gives false
// and round 8 gives true.
bool GameData::isRoundComplete() const
{
    if (_maxRound == 0 || _curRound == 0)
        return true;
    return _curRound >= _maxRound;
}

// One side must have passed the required level, not merely reached it: with a required value of
// 10, 10 is not enough and 11 is. Zero values count as complete.
bool GameData::isLevelComplete() const
{
    if (_mustFinishStepValue == 0 || _curRound == 0)
        return true;
    return _bankerMainValue > _mustFinishStepValue || _playerMainValue > _mustFinishStepValue;
}

int GameData::GetMainCardValue(bool mine) const
{
    if (!_client)
        return 2;
    const uint16_t me = _client->myChair();
    const auto& levels = _client->GetMainCardValue();
    // Sides alternate by chair, so parity picks the level. Chair 3 reads levels[1] as its own and
    // levels[0] as the opponents'.
    return mine ? levels[me % 2] : levels[(me + 1) % 2];
}

std::optional<int> GameData::GetUserLoseState() const
{
    const uint16_t me = _client ? _client->myChair() : INVALID_CHAIR;
    // Also catches the invalid chair used when there is no client, before it can become an index.
    if (me > 3)
        return std::nullopt;
    // The array is indexed from 1 by chair: chair 0 reads entry 1 and chair 3 reads entry 4.
    return _userLoseState[me + 1];
}

// True when there is no table or when at least one of its four chairs is empty, whoever left it.
bool GameData::isUserLeftTable() const
{
    auto table = _client ? _client->GetTable() : nullptr;
    if (!table)
        return true;
    for (uint16_t chair = 0; chair < 4; ++chair)
        if (!table->GetChair(chair))
            return true;
    return false;
}

bool GameData::isContinueMode() const { return _client && _client->state()._playLevelContinueMode; }

// Prints the whole map on every call, with a null item shown as count 0. For a single id,
// getItemInfo does a lookup without that output.
const host::Myself::ItemMap& GameData::getItemList() const
{
    const auto& items = host::theMyself().GetItemMap();
    for (const auto& [itemId, item] : items)
        print("item id: " + std::to_string(itemId) + " count: " + std::to_string(item ? item->count : 0));
    return items;
}

std::shared_ptr<host::UserItem> GameData::getItemInfo(uint32_t itemId) const
{
    const auto& items = host::theMyself().GetItemMap();
    auto it = items.find(itemId);
    return it == items.end() ? nullptr : it->second;
}

std::shared_ptr<host::ContactUser> GameData::getFriendById(uint32_t userId) const
{
    auto it = _friendList.find(userId);
    return it == _friendList.end() ? nullptr : it->second;
}

// A contact can be invited only when online and with no game location; null entries are skipped.
std::vector<std::shared_ptr<host::ContactUser>> GameData::getInviteList() const
{
    std::vector<std::shared_ptr<host::ContactUser>> invitable;
    for (const auto& [userId, contact] : _friendList)
        if (contact && contact->IsOnLine() && contact->GetGameLocationMap().empty())
            invitable.push_back(contact);
    return invitable;
}

// Compares the part of the app version before the first dot with 500: "4.12" gives 4 and true,
// "500.1" gives false. Without a dot the whole text is used.
bool GameData::isMorvelGame() const
{
    const std::string version = host::theAppDelegateBase().getVersion();
    const std::string major = version.substr(0, version.find('.'));
    int number = 0;
    auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), number);
    // from_chars stops at the first non-digit without reporting an error, so the end pointer is
    // checked too. That rejects "5a" as well as empty or overflowing text.
    if (error != std::errc() || end != major.data() + major.size()) {
        print("GameData.isMorvelGame: unreadable app version \"" + version + "\"");
        return false;
    }
    return number < 500;
}

bool GameData::hasGameOption(uint32_t bit) const { return _client && _client->HasGameOption(bit); }

// Replaces the stored hand of one seat; without a client or for an invalid view the old cards
// stay.
void GameData::reloadHand(uint16_t view)
{
    if (_client && Seats<Cards>::isSeat(view))
        _handCards[view] = handOfView(view);
}

// The pointer refers to state inside the client, so it must not be kept beyond the client's life,
// and it is null without one.
const GameClientState* GameData::tableState() const { return _client ? &_client->state() : nullptr; }

bool GameData::isAtTable() const { return _client && _client->GetTable(); }

int GameData::gameScene() const { return _client ? _client->GetGameScene() : GameShare::GAME_SCENE_FREE; }

// Without a client this is false for every scene, even GAME_SCENE_FREE, although gameScene() then
// returns that value.
bool GameData::inGameScene(int scene) const { return _client && _client->GetGameScene() == scene; }

uint16_t GameData::myChair() const { return _client ? _client->myChair() : GameShare::INVALID_CHAIR_ID; }

const GameLogic* GameData::logic() const { return _client ? &_client->logic() : nullptr; }

// Unlike matchUser, this does not fall back to _myself, so null means there is no client or the
// client has no user.
GameData::UserPtr GameData::tableMyself() const { return _client ? _client->GetMyself() : nullptr; }

const GameData::Cards* GameData::firstOutCards() const { return _client ? _client->GetFirstOutCards() : nullptr; }

bool GameData::canOutCards(const Cards& cards) const { return _client && _client->CanOutCards(cards); }

// An empty result also covers having no client, so callers must test it before reading the number.
std::optional<int> GameData::compareWithTrick(const Cards& cards) const
{
    return _client ? _client->compareCards(cards) : std::nullopt;
}

std::shared_ptr<host::GameTable> GameData::table() const { return _client ? _client->GetTable() : nullptr; }

uint32_t GameData::currentRound() const { return _client ? _client->GetCurrentRound() : 0; }

bool GameData::isDoubleMasked(uint16_t chair) const { return _client && _client->getMaskDoubleTime(chair); }

GameData::Cards GameData::tipHideCard() const { return _client ? _client->TipHideCard() : Cards{}; }

std::vector<GameData::Cards> GameData::tipCards() const { return _client ? _client->TipCards() : std::vector<Cards>{}; }

} // namespace TrelMoor
