/*
 * Shows the hall's tournament rooms as a page of rows the player can sign up from, and keeps those
 * rows in step with the game servers' events. onCreate registers the listeners and prepares the
 * widgets, then setTreeNodeInfo makes the daemons, sorts them and adds the rows, so the layout has
 * to be loaded before the category arrives. Rows and daemons live apart, the daemons in the shared
 * hall data store, and the room id joins them: it is the row's tag and the key of the daemon map.
 * Taps go from a row to its daemon, and the outcome comes back as an event that redraws the row.
 * Closing runs once, through the page host when one is running.
 */
#include "hall/ui/MatchScene.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/TextUtil.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/MatchRules.h"
#include "hall/ui/PageHost.h"
#include "hall/ui/RoomScene.h"
#include "host/AnalyticsMgr.h"
#include "host/ConfigMgr.h"
#include "host/GameTreeNode.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/Myself.h"
#include "host/ObjectMgr.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/RoomInfo.h"
#include "host/RoomSession.h"
#include "host/ScriptMgr.h"

namespace hall {

namespace {

namespace C = HallConstants;
namespace Ev = HallEventType;

constexpr const char* kLabel = "match_scene";

// Goes by way of the host's formatted text, which MatchRules then reads. An empty result means
// there is no usable time, and the callers differ in what they do then: the sort key falls back to
// 0, a row's schedule passes the gap on, and the server time keeps its last value.
std::optional<int64_t> hostSeconds(int64_t hostTime)
{
    return MatchRules::presentTime(host::thePlazaController().formatTimeToString(hostTime));
}

// A daemon without room info still gets a key: its own sort number, false for the sign mode and 0
// for the time.
MatchRules::SortKey sortKeyOf(const MatchRoomDaemon& daemon)
{
    auto room = daemon.geRoomInfo();
    return {daemon.getSort(), room && room->GetMatchSignMode() == C::MATCH_SIGN_MODE_MATCHERS,
            room ? hostSeconds(room->GetValidTime()).value_or(0) : 0};
}

// Gives null for a null parent, an unknown name and a widget of another type alike, so a caller
// needs just one test.
template <class T = engine::Node>
std::shared_ptr<T> child(const engine::NodePtr& under, const char* name)
{
    return under ? std::dynamic_pointer_cast<T>(under->findDescendantByName(name)) : nullptr;
}

void setText(const engine::NodePtr& under, const char* name, const std::string& text)
{
    if (auto label = child<engine::Text>(under, name))
        label->setString(text);
}

} // namespace

MatchScene::MatchScene(Key)
    : WindowBase("MatchScene")
{
}

std::shared_ptr<MatchScene> MatchScene::create() { return make<MatchScene>(); }

// The page lies over the hall: no touch reaches what is under it, nor the back key.
void MatchScene::onBackKey(engine::Event& event)
{
    event.stopPropagation();
    onKeyBack();
}

void MatchScene::onCreate()
{
    // Listening starts before the layout is known to load. Until the list exists rowOf finds
    // nothing, so the row events pass without effect.
    registerEvents();
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    // Warns and returns null for a missing widget, so a changed layout costs one feature and not
    // the whole page; the uses below test for null.
    auto look = [this](const char* name) {
        auto node = _rootNode->findDescendantByName(name);
        if (!node)
            hallWarn("error: " + std::string(kLayout) + ": no widget \"" + name + "\"");
        return node;
    };
    _backBtn = std::dynamic_pointer_cast<engine::Button>(look("back_btn"));
    if (_backBtn) {
        // Stays disabled until setTreeNodeInfo has added the rows. The back key calls onKeyBack
        // directly and does not depend on this state.
        _backBtn->setEnabled(false);
        _backBtn->addClickEventListener([this](engine::Widget&) { onKeyBack(); });
    }
    _wealthAtlas = std::dynamic_pointer_cast<engine::TextAtlas>(look("wealth_atlas"));
    _wanImg = look("wan_img");
    _yiImg = look("yi_img");
    // Both unit marks start hidden, as refreshWealth decides which one fits the amount.
    for (const auto& mark : {_wanImg, _yiImg})
        if (mark)
            mark->setVisible(false);
    if (auto add = std::dynamic_pointer_cast<engine::Widget>(look("add_wealth_btn"))) {
        add->setVisible(host::theConfigMgr().GetBoolConfig(int(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE)));
        add->addClickEventListener([this](engine::Widget&) { recharge(); });
    }
    if (auto clock = look("local_timer_bg"))
        _localTimer = child<engine::Text>(clock, "timer");
    if (_localTimer)
        _localTimer->setString("");
    _matchList = std::dynamic_pointer_cast<engine::ListView>(look("match_list"));
    if (_matchList && _matchList->getItemCount() > 0) {
        // The layout's first item is the pattern for the rows. It must be cloned before the list
        // is emptied, and without it addRow adds nothing.
        _rowTemplate = engine::NodeCloner::clone(*_matchList->getItem(0));
        _matchList->removeAllItems();
    }
}

// --- the rows ---

void MatchScene::setTreeNodeInfo(const std::shared_ptr<host::GameTreeNode>& node)
{
    // A null or childless node returns before m_filled is set, so a later call with a loaded
    // category can still fill the list. After one real fill, further calls do nothing.
    if (m_filled || !node || node->GetChildCount() == 0)
        return;
    m_filled = true;
    _treeNode = node;
    auto& store = theHallDataMgr();
    for (size_t i = 0; i < node->GetChildCount(); ++i) {
        // Other kinds of child are passed over; a daemon is made just for the nodes of room type.
        auto room = node->GetChild(i);
        if (room && room->GetType() == host::GTIType::GTI_ROOM)
            store.addMatchRoomDaemon(host::theScriptMgr().GetRoomInfoPtr(room), room);
    }
    // This is the store's own list, not a copy, so the sort reorders it for its other users too.
    // The sort is stable: daemons with equal keys keep the order they had.
    auto& daemons = store.matchRoomDaemonList;
    std::stable_sort(daemons.begin(), daemons.end(), [](const auto& a, const auto& b) {
        return MatchRules::sortsBefore(sortKeyOf(*a), sortKeyOf(*b));
    });
    // addRow reads the room info without a test, so daemons lacking it, or lacking a session to
    // sign up through, are left out here.
    for (const auto& daemon : daemons)
        if (daemon && daemon->geRoomInfo() && daemon->getRoomSession())
            addRow(daemon);
    if (_backBtn)
        _backBtn->setEnabled(true);
}

// Builds one row from the template, ties it to the daemon and leaves the changing texts to
// refreshRow, which the update event also uses.
void MatchScene::addRow(const std::shared_ptr<MatchRoomDaemon>& daemon)
{
    if (!_matchList || !_rowTemplate)
        return;
    auto room = daemon->geRoomInfo();
    engine::NodePtr row = engine::NodeCloner::clone(*_rowTemplate);
    // The tag is how rowOf finds the row again. Both places narrow the room id to int in the same
    // way, so they agree.
    row->setTag(int(room->GetId()));
    _matchList->pushBackCustomItem(row);
    // The row must not keep the daemon alive, so the tap holds it weakly and does nothing once the
    // daemon is gone. The whole row and its button share the same tap.
    std::weak_ptr<MatchRoomDaemon> weak = daemon;
    auto tap = [this, weak](engine::Widget&) {
        if (auto d = weak.lock())
            signUp(d);
    };
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(row)) {
        widget->setTouchEnabled(true);
        widget->addClickEventListener(tap);
    }
    if (auto sign = child<engine::Widget>(row, "sign_btn"))
        sign->addClickEventListener(tap);

    // The first name that is not empty wins: the room's match name, then the daemon's, then the
    // plain room name. With "", "Cup" and "Room 3" the title is "Cup", and it is stored back in
    // the daemon.
    std::string title = room->GetMatchName();
    if (title.empty())
        title = daemon->_matchName;
    if (title.empty())
        title = room->GetName();
    daemon->setMatchName(title);
    setText(row, "match_title", title);
    // Room 12 looks for "images/addin/match/logo/12.png". When there is no such file the row keeps
    // the template's picture.
    const std::string logo = "images/addin/match/logo/" + std::to_string(room->GetId()) + ".png";
    if (auto icon = child<engine::ImageView>(row, "game_icon"); icon && engine::FileUtils::instance().isFileExist(logo))
        icon->loadTexture(logo);
    refreshRow(row, *daemon);
}

// Rewrites the row from the room's present data, so it can run any number of times on one row.
// Where MatchRules gives no fee or date text, the label keeps what it showed before.
void MatchScene::refreshRow(const engine::NodePtr& row, const MatchRoomDaemon& daemon)
{
    auto room = daemon.geRoomInfo();
    if (!room)
        return;
    setText(row, "mather_count_text", std::to_string(room->GetMatcherCount()));
    MatchRules::Fee fee{room->GetMatchFeeType(), room->GetMatchFeeValue(), room->GetMatchFeeCount(), std::nullopt};
    // The range is checked before the cast to 32 bits. A value of 4294967297 would otherwise wrap
    // to 1 and show the name of item 1. If no prototype is found the fee goes on without an item
    // name.
    if (fee.type == C::MATCH_FEE_TYPE_ITEM && fee.value > 0 && fee.value <= int64_t(UINT32_MAX))
        if (auto item = host::theObjectMgr().FindItemPrototype(uint32_t(fee.value)))
            fee.itemName = item->name;
    if (auto text = MatchRules::feeText(fee))
        setText(row, "fee_text", *text);
    const int mode = int(room->GetMatchMode());
    const MatchRules::Schedule schedule{hostSeconds(room->GetValidTime()), hostSeconds(room->GetInvalidTime()),
                                        room->GetMatchStage(), mode, room->GetMatchSignMode(), room->GetMatchSignValue()};
    if (auto date = MatchRules::dateText(schedule, today()))
        setText(row, "data_text", *date);
    setText(row, "condition_text", MatchRules::conditionText(schedule));
    setSignPicture(row, MatchRules::signPicture(room->GetMatchStage(), mode, daemon.isSignedMatch()));
}

void MatchScene::setSignPicture(const engine::NodePtr& row, const char* picture)
{
    if (auto sign = child<engine::Button>(row, "sign_btn"))
        sign->loadTextureNormal(picture);
}

// Returns null when the room is null, the list is absent or no row carries the id; withRow relies
// on that to ignore foreign rooms.
engine::NodePtr MatchScene::rowOf(const std::shared_ptr<host::RoomInfo>& room) const
{
    if (!room || !_matchList)
        return nullptr;
    for (const auto& row : _matchList->getItems())
        if (row->getTag() == int(room->GetId()))
            return row;
    return nullptr;
}

std::shared_ptr<MatchRoomDaemon> MatchScene::daemonOf(const std::shared_ptr<host::RoomInfo>& room) const
{
    if (!room)
        return nullptr;
    // Uses find and not the index operator, which would insert an empty daemon for an unknown
    // room.
    const auto& map = theHallDataMgr().matchRoomDaemonMap;
    auto it = map.find(room->GetId());
    return it == map.end() ? nullptr : it->second;
}

void MatchScene::signUp(const std::shared_ptr<MatchRoomDaemon>& daemon)
{
    // The sync goes out before the game check, so it is sent even when the tap ends in a download.
    if (auto session = daemon->getRoomSession())
        session->SendSysSync();
    auto room = daemon->geRoomInfo();
    const int64_t gameId = room ? room->GetGameId() : 0;
    // Sign-up goes ahead only if the game passes the update check; otherwise the download dialog
    // opens for it, and the tap does not sign up by itself. A daemon without room info is checked
    // as game 0.
    if (theTmClientLogic().checkUpdateGame(gameId)) {
        daemon->_isReConnect = false;
        daemon->signMatch();
    } else {
        DownloadProgressLayer::open(gameId);
    }
}

// --- events ---

void MatchScene::onEnter()
{
    engine::Layer::onEnter();
    // onExit sends the same event with 1, so the two calls must stay a pair.
    theHallEventMgr().sendUiHandler(Ev::EVENT_ROOM_BACK_HALL, 2);
    refreshWealth();
    host::thePlazaSession().SendSysSync();
}

void MatchScene::registerEvents()
{
    using RoomPtr = HallEventType::RoomInfoPtr;
    // Each finds its row by the room id; a room without a row or a daemon is not ours.
    auto withRow = [this](auto fn) {
        // Turns a handler for a row and its daemon into a listener for a room event. Further event
        // arguments, such as the matcher count, are handed on after those two.
        return [this, fn](const RoomPtr& room, const auto&... rest) {
            auto row = rowOf(room);
            auto daemon = daemonOf(room);
            if (row && daemon)
                fn(row, *daemon, rest...);
        };
    };
    listen(Ev::EVENT_MATCH_LOGIN_SUCCESS, withRow([this](const engine::NodePtr& row, MatchRoomDaemon& daemon) {
        const int stage = daemon.getMatchStage();
        // Entry is confirmed only in these two stages, and only for a player who is signed or
        // whose daemon was marked as restarted. A signed player in another stage gets the plain
        // sign picture and no confirmation.
        const bool open = stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN || stage == C::MATCH_STATUS_STAGE_MATCHING;
        if (open && (daemon.isSignedMatch() || daemon._isRestartApp)) {
            setSignPicture(row, MatchRules::kSignedPicture);
            daemon.confirmEntryMatch();
        } else {
            setSignPicture(row, MatchRules::kSignPicture);
        }
    }));
    listen(Ev::EVENT_MATCHER_COUNT_CHANGED, withRow([](const engine::NodePtr& row, MatchRoomDaemon&, int count) {
        setText(row, "mather_count_text", std::to_string(count));
    }));
    listen(Ev::EVENT_MATCH_SIGN_SUCCESS, withRow([this](const engine::NodePtr& row, MatchRoomDaemon& daemon) {
        setSignPicture(row, MatchRules::kSignedPicture);
        auto room = daemon.geRoomInfo();
        // In the MATCHERS sign mode the row turns to signed but entry is not confirmed here.
        if (room && room->GetMatchSignMode() != C::MATCH_SIGN_MODE_MATCHERS)
            daemon.confirmEntryMatch();
    }));
    // Quitting and losing the connection both put the row back to its unsigned look, so one
    // handler serves both events.
    auto signAgain = withRow([this](const engine::NodePtr& row, MatchRoomDaemon&) {
        setSignPicture(row, MatchRules::kSignPicture);
    });
    listen(Ev::EVENT_MATCH_QUIT_SUCCESS, signAgain);
    listen(Ev::EVENT_CONNECT_CLOSED, signAgain);
    listen(Ev::EVENT_ROOM_INFO_UPDATED_HAS_ROOMINFO,
        withRow([this](const engine::NodePtr& row, MatchRoomDaemon& daemon) { refreshRow(row, daemon); }));
    listen(Ev::EVENT_USER_MATCH_ROOM_SIGNED, [] {
        auto& store = theHallDataMgr();
        // Takes the ids and empties the store in one step, before the first connect. A repeated
        // event then finds nothing to reconnect, and ids added meanwhile do not disturb this loop.
        const auto ids = std::exchange(store.matchRoomsSigned, {});
        for (int64_t id : ids) {
            auto it = store.matchRoomDaemonMap.find(id);
            if (it == store.matchRoomDaemonMap.end() || !it->second)
                continue;
            // Both flags are set before connect, because the login handler above reads
            // _isRestartApp to confirm entry even when the daemon does not report itself signed.
            it->second->_isReConnect = true;
            it->second->_isRestartApp = true;
            it->second->connect();
        }
    });
    listen(Ev::EVENT_USER_UPDATE, [this] {
        if (host::theMyself().IsFieldUpdate(host::UpdateDefine::USER_FIELD_WEALTH))
            refreshWealth();
    });
    listen(Ev::EVENT_SERVER_TIME, [this](int64_t time) {
        // A time that cannot be read leaves the last good one in place.
        if (auto seconds = hostSeconds(time))
            _serverTime = seconds;
    });
}

void MatchScene::onEnterTransitionFinish()
{
    engine::Layer::onEnterTransitionFinish();
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_INTO_MATCH_SCENE), kLabel, 0);
    // The transition can finish more than once in the layer's life. The tag shows that the clock
    // already runs, so a second one is not stacked on it.
    if (getActionByTag(kClockTag))
        return;
    // The action waits a second before its first call, so the time is drawn once right away.
    tickClock();
    auto clock = engine::RepeatForever::create(
        engine::Sequence::of(engine::DelayTime::create(1), engine::CallFunc::create([this] { tickClock(); })));
    clock->setTag(kClockTag);
    runAction(clock);
}

void MatchScene::onExit()
{
    theHallEventMgr().sendUiHandler(Ev::EVENT_ROOM_BACK_HALL, 1);
    engine::Layer::onExit();
}

// --- the header ---

void MatchScene::refreshWealth()
{
    const auto shown = GameClientLibUtil::wealthConvertion(host::theMyself().GetWealth());
    if (_wealthAtlas)
        _wealthAtlas->setString(shown.text());
    // Unit 0 shows one mark and unit 1 the other; any other unit shows neither, leaving the bare
    // number.
    if (_wanImg)
        _wanImg->setVisible(shown.unit == 0);
    if (_yiImg)
        _yiImg->setVisible(shown.unit == 1);
}

// Reads the wall clock afresh on each tick, so late ticks do not add up to a drift. It uses the
// device's time and not _serverTime.
void MatchScene::tickClock()
{
    if (_localTimer)
        _localTimer->setString(
            TextUtil::localTimeText(engine::Director::instance().getWallClock().unixTime(), "%H:%M:%S"));
}

int64_t MatchScene::today() const
{
    // The server time is the value of the last event and does not run on between events. Before
    // the first one the device clock stands in.
    return _serverTime.value_or(engine::Director::instance().getWallClock().unixTime());
}

void MatchScene::recharge()
{
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE), kLabel, 0);
    theAudioMgr().playClick();
    // The shop becomes a child of this page, so it leaves the tree together with it.
    auto shop = theModuleRegistry().create<RechargeSceneScreen>(std::string(UIBehave) + ".ui.RechargeScene");
    if (auto node = nodeOf(shop))
        addChild(node);
}

// --- closing ---

void MatchScene::onKeyBack()
{
    // Disabling the button stops only the button. The flag also stops the back key from starting a
    // second closing while the first still runs.
    if (m_closing)
        return;
    m_closing = true;
    if (_backBtn)
        _backBtn->setEnabled(false);
    closeList();
}

// Through the hall's page transition: its panels come back, the page under the list fades in
// (the only-game room list at the top level when there is one), and the list goes.
void MatchScene::closeList()
{
    auto self = shared_from_this();
    // The fallback's callback belongs to an action that runs on this very layer. A strong pointer
    // in it would make the layer hold itself while the action lasts.
    std::weak_ptr<engine::Node> weak = self;
    auto remove = [weak] {
        if (auto list = weak.lock())
            list->removeFromParent();
    };
    if (auto host = PageHost::running()) {
        host->closePage(self, PageHost::PageKind::Tournament);
        return;
    }
    // Without a running page host the list fades itself out over 0.2 seconds, and only then leaves
    // its parent.
    runAction(engine::Sequence::of(engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create(remove)));
}

} // namespace hall
