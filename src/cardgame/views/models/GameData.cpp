/*
 * Sets up, resets and leaves the card table's state store. Resetting is layered: create takes the
 * client, room and player from the host and clears session fields, then calls init for the table
 * fields, which calls resetGameData for the fields of one deal. A field therefore belongs in the
 * layer whose lifetime it shares. Leaving runs through destory or switchRoom, both of which unbind
 * the event handlers before the client is dropped. Seat conversions between the client's numbering
 * and the store's sit at the end.
 */
#include "cardgame/views/models/GameData.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/task/TaskManager.h"

#include "hall/mgrs/GameClientLibUtil.h"
#include "host/GameRoom.h"
#include "host/HostObjects.h"
#include "host/RoomInfo.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"
#include "host/WaitingLayer.h"

#include <charconv>

namespace TrelMoor {

namespace {
// The host's time text in decimal seconds; none when it is not a number.
std::optional<int64_t> expirySeconds(const host::UserItem& item)
{
    std::string text = host::thePlazaController().formatTimeToString(item.timeExpired);
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be a number: "120s" parses as 120 but stops before the "s", so it is
    // refused, as is an empty text.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return seconds;
}
} // namespace

std::vector<int>& GameDataState::ScriptHandlers::of(Source source)
{
    switch (source) {
    case Source::RoomSession: return roomSession;
    case Source::GameFrame: return gameFrame;
    case Source::GameClient: return gameClient;
    case Source::Hall: break;
    }
    return hall;
}

const std::vector<int>& GameDataState::ScriptHandlers::of(Source source) const
{
    // The cast lets both overloads share one switch; the other overload only picks a member and
    // writes nothing, and the result is const again on return.
    return const_cast<ScriptHandlers&>(*this).of(source);
}

GameData::GameData(Loader& loader)
    : _loader(loader)
{
}

// Ends the bindings still open, so that no event reaches a handler of a destroyed store.
GameData::~GameData() { unregisterScriptHandler(); }

GameCore* GameData::core() { return _loader.require<GameCore>(ModuleName::GameCore).get(); }

// --- creation and initialisation ---

void GameData::create()
{
    // The client is fetched first because the player and the task manager's client below are both
    // taken from it.
    if (GameCore* c = core()) {
        c->createInstance();
        _client = c->getClient();
    }
    _roomSession = host::theGameAppRuntime().GetRoomSession();
    _roomInfo = _roomSession ? host::theObjectMgr().GetRoom(_roomSession->GetId()) : nullptr;
    _roomMiniScore = _roomInfo ? _roomInfo->GetMinScore() : 0;

    _myself = _client ? _client->GetMyself() : nullptr;
    _jipaiqi = 2003;
    _chongfen = 2012;
    _scoreZero = 7;
    // Has to happen before init, which asks the same task manager to request all tasks.
    if (auto tasks = _loader.require<TaskManager>(ModuleName::TaskManager))
        tasks->_client = _client;

    auto room = _roomSession ? _roomSession->GetGameRoom() : nullptr;
    // The score type and _isMatch must be set before init: it picks the game texts by the one and
    // sets up the tournament state by the other.
    _scoreType = room ? room->GetScoreType() : host::ScoreType::UNKNOWN;
    _isMatch = _scoreType == host::ScoreType::MATCH;

    _startAniPlaying = false;
    _isRandValue = false;
    _isDisConnected = false;
    _isGameEnding = false;
    _isGameEndUI = true;
    _buyDoubleCardPrice = 0;
    _buyDoubleCardID = 0;
    _actitiveCurentLayer.clear();
    _bDoubleMoney = false;
    _signGapDate = {};
    _delegateRate.clear();
    _buyToolsState = 0;
    _buyToolID = 0;
    init();
}

void GameData::init()
{
    // Seats are emptied first, then the player is put on view 1, then the items add the frames to
    // that seat. Clearing any later would lose them.
    _userData = {};
    setUserData(1, _myself);
    _theme = 0;
    readPlayerItems();

    _isChaoDiMode = false;
    _maxLevelUp = 0;
    _canUseJiPaiQi = false;
    _isUsedJiPaiQi = false;
    _isfirsttipTaifei = true;
    _playWithShulffCard = true;
    _maxRound = 0;
    _mustFinishStepValue = 0;
    _curRound = 0;
    _boxRound = 0;
    _scoreList.clear();
    _ownerChairId = INVALID_CHAIR;
    _ownerViewid = INVALID_VIEW;
    // Posts EVENT_GAP_STATE on the way, so that event goes out before EVENT_DATA_INIT_COMPLETE.
    resetGameData();

    if (auto tasks = _loader.require<TaskManager>(ModuleName::TaskManager))
        tasks->requestAllTask();
    if (auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor); table && table->ConfigMgr)
        table->ConfigMgr->matchGameString(_scoreType);

    if (_isMatch)
        initMatchTable();

    _chatMsg.clear();
    _chatEdit.clear();
    _friendList.clear();
    if (host::hostHasOperation("Myself", "GetContacts"))
        host::theMyself().GetContacts(_friendList);

    // Before any handler is bound: the scene binds them when create returns.
    postEvent(GameEvents::EVENT_DATA_INIT_COMPLETE);
}

// The first unexpired theme becomes the table's; unexpired frames dress the player's seat.
void GameData::readPlayerItems()
{
    const int64_t now = host::hostTime();
    for (const auto& [itemId, item] : host::theMyself().GetItemMap()) {
        if (!item)
            continue;
        std::optional<int64_t> expiry = expirySeconds(*item);
        if (!expiry) {
            print("GameData: item " + std::to_string(itemId) + " has an unreadable expiry; not used");
            continue;
        }
        // An expiry of 0 means the item does not run out. At time 1000, items with expiry 0 or
        // 1001 are used and one with 1000 is skipped.
        if (*expiry != 0 && now >= *expiry)
            continue;
        auto& delegate = host::theAppDelegateBase();
        // The theme keeps the first match because of the zero test; the two frames below have no
        // such test, so the last match in map order stays.
        if (_theme == 0 && delegate.isItemEquiped(itemId, SLOT_THEME))
            _theme = itemId;
        if (delegate.isItemEquiped(itemId, SLOT_HEAD_FRAME))
            _userData[1].frame = itemId;
        if (delegate.isItemEquiped(itemId, SLOT_CARD_FRAME))
            _userData[1].cardFrame = itemId;
    }
}

void GameData::toggleGapSign(uint16_t view, size_t suit)
{
    // The seat test runs first because the size test already indexes by view.
    if (!Seats<bool>::isSeat(view) || suit >= _signGapDate[view].size()) {
        print("GameData: no void-suit note " + std::to_string(suit) + " on view " + std::to_string(view));
        return;
    }
    _signGapDate[view][suit] = !_signGapDate[view][suit];
}

// Leaves the seats, round counters, score list and owner alone, as they last longer than a deal;
// init resets those.
void GameData::resetGameData()
{
    _baseScore = 0;
    _frozenMoney = 0;
    _gameTimes = 1;
    _bankerViewId = INVALID_VIEW;
    _callCardViewId = INVALID_VIEW;
    _callCards.clear();
    _winScore = 0;
    _winCards.clear();
    _punishScore = 0;
    _bankerMainValue = 2;
    _playerMainValue = 2;
    _mainValue = 0;
    _lastMainValue = {2, 2};
    _hideCards.clear();
    _lastHideViewId = INVALID_VIEW;
    _chaodiViewId = INVALID_VIEW;
    _handCards = {};
    _isDelegate.fill(false);
    _turnOutViewId = INVALID_VIEW;
    _turnWinViewId = INVALID_VIEW;
    _oldTurnWinViewId = INVALID_VIEW;
    _firstOutViewId = INVALID_VIEW;
    _lastFirstOutViewId = INVALID_VIEW;
    _outCards = {};
    _lastOutCards = {};
    _userAllOutCards = {};
    _isBankruptcy.fill(false);
    _isWinLimitedFlag.fill(false);
    _isThrowCardBaopei.fill(false);
    _isDelegateOutCardBaopei.fill(false);
    _doubleTimesFlag.fill(0);
    // Multipliers start at 1, the neutral factor, while the flags beside them start at 0.
    _doubleTimesGameTimes.fill(1);
    _userLoseState.fill(0);
    _awardTicket = 0;
    _bDoubleMoney = false;
    _buyToolsState = 0;
    _usedHelpCardState = false;
    _actitiveCurentLayer.clear();
    _isReMatchTbl = false;
    _matchTblReason = -1;
    _bCustomChat = false;

    _signGapDate = {};
    // Posted last, so a listener that reads the store at once finds every field above already
    // reset.
    postEvent(GameEvents::EVENT_GAP_STATE);
}

void GameData::setUserData(uint16_t view, const UserPtr& user)
{
    // A null user leaves the seat as it was; emptying one is the job of clearUserData. The frames
    // are not touched here either.
    if (!user || !Seats<UserData>::isSeat(view))
        return;
    UserData& seat = _userData[view];
    seat.gameUser = user;
    seat.nickName = user->GetNickName();
    seat.headTex = host::theAppDelegateBase().loadFace(user->GetCustomFace(), user->GetFaceId());
}

void GameData::clearUserData(uint16_t view)
{
    if (!Seats<UserData>::isSeat(view))
        return;
    // The name and the card frame stay until the seat is filled again.
    UserData& seat = _userData[view];
    seat.gameUser.reset();
    seat.frame = 0;
    seat.headTex.clear();
}

// --- leaving ---

void GameData::destory()
{
    GameCore* c = core();
    // During a room change the bindings and the client instance both stay. Without a core the
    // handlers are still unbound below.
    if (c && c->isChangeRoom())
        return;
    unregisterScriptHandler();
    if (c)
        c->deletIntance();
}

void GameData::switchRoom()
{
    // Refreshed first so that the in-play test below looks at the client's current player, not at
    // an older pointer.
    if (_client)
        _myself = _client->GetMyself();
    if (_myself && _myself->InPlay()) {
        print("GameData.switchRoom: the player is in play; the room cannot be changed during a deal");
        return;
    }
    unregisterScriptHandler();
    // On failure the handlers are already unbound, so the table is left through destory instead of
    // being kept.
    if (!hall::theGameClientLibUtil().ExchangeGameRoom()) {
        destory();
        return;
    }
    host::WaitingLayer::show(true);
    if (GameCore* c = core())
        c->clearIntance();
    removeAllEvent();
}

bool GameData::checkCppConst(std::string_view name, std::string_view object)
{
    // For name "GetContacts" on object "Myself" this looks for a constant "Myself.GetContacts",
    // then for an operation "GetContacts" of "Myself"; either one is enough.
    const std::string dotted = std::string(object) + "." + std::string(name);
    if (host::hostHasConstant(dotted) || host::hostHasOperation(object, name))
        return true;
    errorTrace("GameData.checkCppConst: the host has no " + dotted, "GameData.checkCppConst");
    return false;
}

// --- seats ---

uint16_t GameData::viewOfChair(uint16_t chair) const
{
    if (!_client || chair > 3)
        return INVALID_VIEW;
    uint16_t view = _client->chairToView(chair);
    // The client counts views from 0, the store from 1, so client view 2 becomes 3, the partner.
    // The invalid value is tested first because adding 1 to 65535 would wrap to 0 in 16 bits.
    return view == INVALID_VIEW ? INVALID_VIEW : uint16_t(view + 1);
}

uint16_t GameData::chairOfView(uint16_t view) const
{
    if (!_client || !Seats<bool>::isSeat(view))
        return INVALID_CHAIR;
    // The reverse shift: view 3 asks the client for its view 2. The seat test above keeps view 0
    // from wrapping to 65535.
    return _client->viewToChair(uint16_t(view - 1));
}

} // namespace TrelMoor
