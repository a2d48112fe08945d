/*
 * Shows the player's own private tables on one page and the records of played tables on the other.
 * onCreate finds the widgets, lifts a template row out of each list, fills the table page and
 * registers the listeners, while the record request waits for the end of the opening animation.
 * Answers arrive as hall events and are turned into cloned template rows. A click on a record
 * opens its rounds, and a round's replay starts from a local file or, with _gameId and _key
 * remembered, once its download is announced.
 */
#include "hall/ui/GameBoxListLayer.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/AppShare.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/AppDelegateBase.h"
#include "host/ConfigMgr.h"
#include "host/GameAppInfo.h"
#include "host/GameAppRuntime.h"
#include "host/GameBoxInfo.h"
#include "host/GameInfo.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"
#include "host/ObjectMgr.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace R = GameBoxListRules;

namespace {

constexpr const char* kGameBoxGameList = "rules.uibehave_3.GameBoxGameList";
constexpr const char* kAppIcon = "images/addin/game/logo/icon.png";

std::shared_ptr<host::GameInfo> lobbyGame(int64_t gameId)
{
    // The range is checked before the narrowing cast, because an id such as 4294967297 would
    // otherwise wrap to 1 and find a different game.
    if (gameId <= 0 || gameId > int64_t(UINT32_MAX))
        return nullptr;
    return host::theObjectMgr().GetGame(uint32_t(gameId));
}

std::string gameName(int64_t gameId)
{
    auto game = lobbyGame(gameId);
    return game ? game->GetName() : std::string{};
}

// A game id that may name a replay file; none when out of range.
std::optional<uint32_t> replayGameId(int64_t id)
{
    if (id <= 0 || id > int64_t(UINT32_MAX))
        return std::nullopt;
    return uint32_t(id);
}

// Has the controller format the host time as text and reads the leading decimal digits back as
// seconds. from_chars stops at the first other character, and text that doesn't start with a
// number leaves the result at 0.
int64_t secondsOfHostTime(int64_t hostTime)
{
    const std::string text = host::thePlazaController().formatTimeToString(hostTime);
    int64_t seconds = 0;
    std::from_chars(text.data(), text.data() + text.size(), seconds);
    return seconds;
}

void setText(const engine::NodePtr& node, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<engine::Text>(node))
        label->setString(text);
}

void showNode(const engine::NodePtr& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Asks the registry with has() before require(), so an unregistered list gives null, which
// onOpened treats as an empty offer.
std::shared_ptr<GameBoxGameList> offeredGames()
{
    auto& registry = theModuleRegistry();
    return registry.has(kGameBoxGameList) ? registry.require<GameBoxGameList>(kGameBoxGameList) : nullptr;
}

} // namespace

GameBoxListLayer::GameBoxListLayer(Key key, int page) : DialogBase(key), page(page) {}

std::shared_ptr<GameBoxListLayer> GameBoxListLayer::createWithData(int page)
{
    return make<GameBoxListLayer>(page);
}

// --- construction ---

void GameBoxListLayer::onCreate()
{
    loadLayout(kLayout);
    findWidgets();
    // The order matters here: the templates come out of the lists that findWidgets located, and
    // taking them empties those lists, so this must run before fillMyTables or showPage adds rows.
    takeTemplates();
    showNode(_overviewList, true);
    showNode(_imgTip, true);
    showNode(_roundList, false);
    if (host::theConfigMgr().HasSwitchOption(kShareHideSwitch))
        showNode(_imgShare, false);
    fillMyTables();
    showPage(page);
    listen(HallEventType::EVENT_UPDATE_GAMEBOXINFO,
        [this](const HallEventType::GameBoxPtr& box, bool isAddOrUpdate) { onBoxUpdated(box, isAddOrUpdate); });
    listen(HallEventType::EVENT_BOX_RECORD_LIST,
           [this](bool, const BoxRecordList& records) { onRecordsAnswered(records); });
    listen(HallEventType::EVENT_GAME_REPLAY_DOWNLOADED, [this](const std::string& path) { onReplayDownloaded(path); });
}

void GameBoxListLayer::findWidgets()
{
    _bg = find("bg_img");
    if (auto back = find<engine::Widget>("bg_img/back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    _createdTab = find<engine::Widget>("bg_img/created_list_label");
    _recordTab = find<engine::Widget>("bg_img/record_list_label");
    for (auto [tab, target] : {std::pair{_createdTab, 0}, std::pair{_recordTab, kRecordPage}}) {
        if (!tab)
            continue;
        tab->setTouchEnabled(true);
        tab->addClickEventListener([this, target = target](engine::Widget&) {
            theAudioMgr().playClick();
            showPage(target);
        });
    }
    _createdHighlight = find("bg_img/created_list_btn");
    _recordHighlight = find("bg_img/record_list_btn");
    _createdPage = find("bg_img/created_list_bg");
    _recordPage = find("bg_img/record_list_bg");
    _createdList = find<engine::ListView>("created_list_bg/created_box_list");
    _tipImg = find("created_list_bg/tip_img");
    _listPanel = find("created_list_bg/list_panel");
    _imgShare = find("created_list_bg/img_share");
    _createdCount = find<engine::Text>("created_list_bg/created_count_text");
    _overviewList = find<engine::ListView>("record_list_bg/record_overview_list");
    _roundList = find<engine::ListView>("record_list_bg/record_item_list");
    _imgTip = find("record_list_bg/img_tip");
    if (_overviewList)
        _overviewList->addEventListener([this](engine::ScrollView&, engine::ScrollView::EventType type) {
            if (type == engine::ScrollView::EventType::ScrollToBottom)
                onScrolledToBottom();
        });
}

// Clones the first item of each list as its row template and then clears the list, so the sample
// rows of the layout are not shown or counted. A missing or empty list gives a null template,
// which the code that adds rows checks before cloning.
void GameBoxListLayer::takeTemplates()
{
    auto take = [](const std::shared_ptr<engine::ListView>& list) -> engine::NodePtr {
        if (!list || list->getItemCount() == 0)
            return nullptr;
        engine::NodePtr templ = engine::NodeCloner::clone(*list->getItem(0));
        list->removeAllItems();
        return templ;
    };
    _createdTemplate = take(_createdList);
    _overviewTemplate = take(_overviewList);
    _roundTemplate = take(_roundList);
}

// Reads a label's text from the untouched template rather than from a row, because a row's marks
// are gone once they have been replaced.
std::string GameBoxListLayer::templateText(const engine::NodePtr& templ, std::string_view name)
{
    if (!templ)
        return {};
    auto label = find<engine::Text>(templ, name);
    return label ? label->getString() : std::string{};
}

// The table page asks the host for a fresh list each time it is chosen. The record page builds
// from the stored records if there are some; with none stored it only becomes visible, and the
// rows follow when onRecordsAnswered gets the answer.
void GameBoxListLayer::showPage(int asked)
{
    const bool records = asked == kRecordPage;
    if (!records)
        host::thePlazaSession().SendUpdateBoxList();
    else if (!theHallDataMgr().gameBoxRecordList.empty())
        buildOverview(theHallDataMgr().gameBoxRecordList);
    showNode(_createdHighlight, !records);
    showNode(_createdPage, !records);
    showNode(_recordHighlight, records);
    showNode(_recordPage, records);
}

void GameBoxListLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode, [this] { onOpened(); });
}

// Runs when the opening animation has ended. The request goes out even if records are already
// stored, so they can be brought up to date; the waiting sign appears only when there is nothing
// to show meanwhile.
void GameBoxListLayer::onOpened()
{
    const auto appGameId = int64_t(host::theConfigMgr().GetGameId());
    const auto games = offeredGames();
    _recordGameList = R::recordGameIds(appGameId, games ? games->vaildGame : std::vector<int64_t>{},
                                       [](int64_t id) { return lobbyGame(id) != nullptr; });
    if (theHallDataMgr().gameBoxRecordList.empty())
        showWaiting();
    theTmApiRequest().requestBoxRecordList(_recordGameList);
}

// --- my private tables ---

void GameBoxListLayer::fillMyTables()
{
    if (!_createdList || !_createdTemplate)
        return refreshBoxCount();
    int n = 0;
    for (const auto& [code, box] : host::theMyself().GetGameboxInfoMap()) {
        if (!box)
            continue;
        engine::NodePtr row = engine::NodeCloner::clone(*_createdTemplate);
        _createdList->pushBackCustomItem(row);
        fillBoxRow(row, ++n, box.get());
    }
    refreshBoxCount();
}

// Fills a row in full, or with a null box changes only its number and background and leaves the
// tag, texts and listeners as they were. renumberFrom uses the null form when rows merely move up.
void GameBoxListLayer::fillBoxRow(const engine::NodePtr& row, int n, const host::GameBoxInfo* box)
{
    if (box)
        row->setTag(int(box->GetBoxCode()));
    setText(find(row, "num_text"), R::rowNumberText(n));
    if (auto layout = std::dynamic_pointer_cast<engine::Layout>(row))
        layout->setBackGroundImage(R::rowBackground(n));
    if (!box)
        return;

    const uint32_t code = box->GetBoxCode();
    setText(find(row, "box_id_text"), std::to_string(code));
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(row)) {
        widget->setTouchEnabled(true);
        widget->addClickEventListener([code](engine::Widget&) { host::thePlazaController().tryEnterGameBox(code); });
    }
    const std::string name = gameName(box->GetGameId());
    setText(find(row, "game_name_text"), name.empty() ? std::string(ClientString::STRING_CLIENT_NAME) : name);
    setText(find(row, "settlement_text"), box->GetSettleContent());
    // The listener keeps the code instead of the box pointer and looks the table up again on the
    // click, so a table that has gone by then is simply not shared.
    if (auto share = find<engine::Widget>(row, "share_btn"))
        share->addClickEventListener([this, code](engine::Widget&) {
            if (auto shared = host::theMyself().FindGameBoxInfo(code))
                shareBox(*shared);
        });
    setText(find(row, "create_time_text"), TextUtil::localTimeText(secondsOfHostTime(box->GetCreateTime()), "%X"));
    const bool waiting = box->GetTableFlag() == host::GameDefine::BOX_TABLE_STATE_WAITING;
    auto wait = find(row, "state_text_wait");
    showNode(wait, waiting);
    showNode(find(row, "state_text_start"), !waiting);
    // The text starts from the template's "$count$" each time. A refilled row already shows a
    // number in place of the mark, so replacing within its own text would leave the old count
    // standing.
    if (waiting)
        setText(wait, R::withMark(templateText(_createdTemplate, "state_text_wait"), "$count$",
                                  std::to_string(box->GetUserCount())));
}

// Matches the update to a row by its tag. A known table is refilled if a field is marked as
// changed, or removed when isAddOrUpdate is false; an unknown one is inserted at the top, or
// ignored if the update was a removal. The count is refreshed only when the number of rows has
// changed.
void GameBoxListLayer::onBoxUpdated(const std::shared_ptr<host::GameBoxInfo>& box, bool isAddOrUpdate)
{
    if (!box || !_createdList || !_createdTemplate)
        return;
    const auto& rows = _createdList->getItems();
    const int code = int(box->GetBoxCode());
    std::optional<size_t> found;
    for (size_t i = 0; i < rows.size() && !found; ++i)
        if (rows[i]->getTag() == code)
            found = i;

    if (found && isAddOrUpdate) {
        if (R::hasUpdateMask(*box))
            fillBoxRow(rows[*found], int(*found) + 1, box.get());
        return;
    }
    if (found) {
        _createdList->removeItem(*found);
        // Only rows behind the gap need new numbers. If row 3 of 5 (index 2) goes, the old rows 4
        // and 5 now sit at indexes 2 and 3 and become 3 and 4.
        renumberFrom(*found, false);
    } else if (isAddOrUpdate) {
        engine::NodePtr row = engine::NodeCloner::clone(*_createdTemplate);
        _createdList->insertCustomItem(row, 0);
        fillBoxRow(row, 1, box.get());
        // The new table has taken number 1, so the rows from index 1 on move down by one and are
        // refilled from the host's records.
        renumberFrom(1, true);
    } else {
        return;
    }
    refreshBoxCount();
}

// Rows from `index` on take their new numbers (and backgrounds); with `refill` they are filled
// in full again from the host's record, when it still has one.
void GameBoxListLayer::renumberFrom(size_t index, bool refill)
{
    const auto& rows = _createdList->getItems();
    for (size_t i = index; i < rows.size(); ++i) {
        auto known = host::theMyself().FindGameBoxInfo(uint32_t(rows[i]->getTag()));
        fillBoxRow(rows[i], int(i) + 1, refill ? known.get() : nullptr);
    }
}

// Counts the rows in the list, not the host's map, so it must run after rows are added or removed.
// With no rows the tip image replaces the list panel.
void GameBoxListLayer::refreshBoxCount()
{
    const size_t count = _createdList ? _createdList->getItemCount() : 0;
    showNode(_tipImg, count == 0);
    showNode(_listPanel, count > 0);
    if (_createdCount)
        _createdCount->setString(std::to_string(count));
}

// Does nothing for a game the lobby doesn't know, since the share text needs its name. The record
// carries the app's own game id, not that of the table.
void GameBoxListLayer::shareBox(const host::GameBoxInfo& box)
{
    auto game = lobbyGame(box.GetGameId());
    if (!game)
        return;
    const std::string name = game->GetName();
    R::ShareInput input;
    input.gameName = name;
    input.boxCode = box.GetBoxCode();
    input.settleContent = box.GetSettleContent();
    input.appGameId = host::theConfigMgr().GetGameId();
    input.appId = host::theConfigMgr().GetAppId();
    input.site = theHallConfigMgr()._webSiteUrl;
    input.imagePath = engine::FileUtils::instance().fullPathForFilename(kAppIcon);
    // The share plug-in may answer after the dialog has gone: the toast needs no dialog.
    theAppShare().share(R::boxShareRecord(input), [](int code, const std::string&) {
        switch (code) {
        case AppShare::kShareSuccess: return ToastLayer::show(ClientString::STRING_SHARE_SUCCEED);
        case AppShare::kShareFail: return ToastLayer::show(ClientString::STRING_SHARE_FAIL);
        case AppShare::kShareCancel: return ToastLayer::show(ClientString::STRING_SHARE_CANCEL);
        case AppShare::kShareTimeOut: return ToastLayer::show(ClientString::STRING_SHARE_NETWORK_REEOR);
        default: engine::logLine("GameBoxListLayer: share result " + std::to_string(code) + " ignored");
        }
    });
}

// --- round records ---

bool GameBoxListLayer::recordPageShown() const { return _recordPage && _recordPage->isVisible(); }

// Brings the overview forward in place of a round list, then rebuilds the rows only if the stamp
// or the number of records has changed. Otherwise the existing rows stay. Both callers pass a list
// that isn't empty.
void GameBoxListLayer::buildOverview(const BoxRecordList& records)
{
    showNode(_imgTip, false);
    showNode(_overviewList, true);
    showNode(_roundList, false);
    const auto& lastRoundLog = theHallDataMgr().lastRoundLog;
    if (!R::overviewNeedsRebuild(_overviewBuilt, _lastRoundLog, lastRoundLog, _builtRecordCount, records.size()))
        return;
    _overviewBuilt = true;
    _lastRoundLog = lastRoundLog;
    _builtRecordCount = records.size();
    if (_overviewList)
        _overviewList->removeAllItems();
    // Only the number of rows shown goes back to zero. The target in showCount stays, so a reader
    // who had scrolled to ten rows gets up to ten again after a rebuild.
    _paging.shown = 0;
    addOverviewRows(records);
}

// Appends the rows that are still lacking, for a rebuild as well as for a load by scrolling. The
// two are told apart by _recordListLoadFinish, which onScrolledToBottom clears beforehand; only a
// scroll load moves the list afterwards.
void GameBoxListLayer::addOverviewRows(const BoxRecordList& records)
{
    const bool afterScroll = !_recordListLoadFinish;
    for (size_t index : _paging.rowsToAdd(records.size())) {
        if (_overviewList && _overviewTemplate)
            _overviewList->pushBackCustomItem(makeOverviewRow(records[index]));
        // Counted even when no row could be made, so that the paging still moves on through the
        // records.
        ++_paging.shown;
    }
    if (afterScroll && _overviewList && _overviewList->getItemCount() > 0) {
        _overviewList->refreshView();
        // With 12 records, the first scroll raises the rows from 5 to 10 and jumpRow gives 4, the
        // last row shown before the load, so the reader's place is kept. The bound holds the index
        // inside the list, and the check for a filled list above keeps the subtraction from
        // wrapping.
        const size_t row = std::min(size_t(_paging.jumpRow()), _overviewList->getItemCount() - 1);
        _overviewList->jumpToItem(row, {0, 0}, {0, 0});
    }
    // Set only after the jump, so that a scroll event raised during the loading can't start
    // another load.
    _recordListLoadFinish = true;
    host::WaitingLayer::show(false);
}

engine::NodePtr GameBoxListLayer::makeOverviewRow(const BoxRecord& record)
{
    engine::NodePtr row = engine::NodeCloner::clone(*_overviewTemplate);
    setText(find(row, "boxid_text"), R::withMark(templateText(_overviewTemplate, "boxid_text"), "$boxId$",
                                                 std::to_string(record.BoxCode)));
    setText(find(row, "time_text"), TextUtil::localTimeText(record.BeginTime, "%Y-%m-%d %X"));
    setText(find(row, "game_name_text"), gameName(record.GameId));
    addPlayerColumns(row, record.Players, nullptr, false);
    if (auto widget = std::dynamic_pointer_cast<engine::Widget>(row)) {
        widget->setTouchEnabled(true);
        // The record is copied into the listener, so the row can still open its rounds after the
        // stored list has been replaced.
        widget->addClickEventListener([this, record](engine::Widget&) { openRoundList(record); });
    }
    return row;
}

// One column per player: the shortened nickname over the score change. The row's own two
// labels are the column templates and stay hidden.
void GameBoxListLayer::addPlayerColumns(const engine::NodePtr& row, const std::vector<BoxPlayer>& players,
                                        const std::vector<BoxRoundScore>* scores, bool roundRow)
{
    auto name = find(row, "user_name_text");
    auto points = find(row, "user_points_text");
    if (!name || !points)
        return;
    name->setVisible(false);
    points->setVisible(false);
    // The columns are spread over the width of the list that will hold the row, and the row's own
    // width serves only if that list is missing.
    const auto& list = roundRow ? _roundList : _overviewList;
    const float width = list ? list->getContentSize().width : row->getContentSize().width;
    // A round row has one column for each score of the round, an overview row one for each player.
    // Scores and players are paired by position, and a score without a player gets an empty
    // nickname.
    const size_t count = scores ? scores->size() : players.size();
    for (size_t k = 0; k < count; ++k) {
        const float x = roundRow ? R::roundColumnX(width, count, k) : R::overviewColumnX(width, count, k);
        static const BoxPlayer noPlayer;
        const BoxPlayer& player = k < players.size() ? players[k] : noPlayer;
        const int64_t scoreDiff = scores ? (*scores)[k].ScoreDiff : player.ScoreDiff;
        for (auto [templ, text] : {std::pair{name, GameClientLibUtil::getShortName(player.Nickname, 14, 12)},
                                   std::pair{points, std::to_string(scoreDiff)}}) {
            engine::NodePtr column = engine::NodeCloner::clone(*templ);
            column->setName(templ->getName() + "_" + std::to_string(k));
            // The clone is made from a label hidden above, so it has to be made visible again.
            column->setVisible(true);
            column->setPositionX(x);
            setText(column, text);
            row->addChild(column);
        }
    }
}

// Bottom events are ignored while a load is running or when the stored records are already shown
// in full. Otherwise the target grows by a page and addOverviewRows adds the rows, sets the flag
// again and takes the waiting layer away.
void GameBoxListLayer::onScrolledToBottom()
{
    const BoxRecordList& records = theHallDataMgr().gameBoxRecordList;
    if (!_recordListLoadFinish || !_paging.canLoadMore(records.size()))
        return;
    _recordListLoadFinish = false;
    host::WaitingLayer::show(true);
    _paging.growByOnePage();
    addOverviewRows(records);
}

// Rows are built only while the record page is visible; if it isn't, showPage builds them from the
// stored list when the player turns to it.
void GameBoxListLayer::onRecordsAnswered(const BoxRecordList& records)
{
    removeWaiting();
    if (!records.empty() && recordPageShown())
        buildOverview(records);
}

// Swaps the lists first, then returns early if the rows of this table are already built, so going
// back and opening the same table again costs no rebuild.
void GameBoxListLayer::openRoundList(const BoxRecord& record)
{
    showNode(_overviewList, false);
    showNode(_roundList, true);
    const int64_t code = record.BoxCode;
    if (_roundListCode == code || !_roundList || !_roundTemplate)
        return;
    _roundListCode = code;
    _roundList->removeAllItems();
    for (const BoxRound& round : record.GameRounds)
        _roundList->pushBackCustomItem(makeRoundRow(record, round));
}

engine::NodePtr GameBoxListLayer::makeRoundRow(const BoxRecord& record, const BoxRound& round)
{
    engine::NodePtr row = engine::NodeCloner::clone(*_roundTemplate);
    setText(find(row, "round_text"), R::withMark(templateText(_roundTemplate, "round_text"), "$round$",
                                                 std::to_string(round.CurrentRound)));
    setText(find(row, "time_text"), TextUtil::localTimeText(round.BeginTime, "%Y-%m-%d %X"));

    // The file's path is made from server data: only a plain game id and a plain key may name it.
    const std::optional<uint32_t> gameId = replayGameId(record.GameId);
    const std::string& key = round.GameSaveId;
    std::shared_ptr<host::GameAppInfo> app = gameId ? host::thePlazaController().getGameAppInfo(*gameId) : nullptr;
    // A replay needs an app entry for the game, a replay entry in it and an acceptable key. If one
    // is lacking, the button is disabled and dimmed and gets no listener.
    const bool canReplay = app && !app->GetReplayEntry().empty() && R::isSafeReplayKey(key);
    // An empty key turns the replay off without a log line; only a key that is present but
    // malformed is reported.
    if (!key.empty() && !R::isSafeReplayKey(key))
        engine::logLine("GameBoxListLayer: a round's replay key is not a plain name; its replay stays off");
    if (auto replay = find<engine::Widget>(row, "replay_btn")) {
        replay->setEnabled(canReplay);
        replay->setBright(canReplay);
        if (canReplay)
            replay->addClickEventListener([this, id = *gameId, key](engine::Widget&) { startReplay(id, key); });
    }
    addPlayerColumns(row, record.Players, &round.GameRoundsPlayers, true);
    return row;
}

// --- replays ---

void GameBoxListLayer::startReplay(int64_t gameId, const std::string& key)
{
    theAudioMgr().playClick();
    auto& files = engine::FileUtils::instance();
    const auto path = R::replayFilePath(files.getWritablePath(), gameId, key);
    if (!path)
        return;
    if (files.isFileExist(*path)) {
        host::theGameAppRuntime().StartReplay(host::thePlazaController().getGameAppInfo(uint32_t(gameId)), *path);
        return;
    }
    showWaiting();
    _gameId = gameId;
    _key = key;
    host::theAppDelegateBase().loadGameReplay(uint32_t(gameId), key);
}

void GameBoxListLayer::onReplayDownloaded(const std::string& path)
{
    removeWaiting();
    // No key means that no download is awaited here, so the announcement is not for this dialog.
    if (_key.empty())
        return;
    if (path.empty()) {
        _key.clear();
        host::MessageBoxLayer::show(std::string(ClientString::STRING_GAME_REPLAY_DOWNLOADED_FAILED));
        return;
    }
    // Only the file that was asked for: a looser match would start another game's recording.
    const auto expected = R::replayFilePath(engine::FileUtils::instance().getWritablePath(), _gameId, _key);
    if (!expected || path != *expected) {
        // The key is kept in this case, so the awaited file can still start when its own
        // announcement comes.
        engine::logLine("GameBoxListLayer: a downloaded replay that was not asked for is ignored");
        return;
    }
    // Cleared before the start, so a second announcement of the same file doesn't start the replay
    // again.
    _key.clear();
    host::theGameAppRuntime().StartReplay(host::thePlazaController().getGameAppInfo(uint32_t(_gameId)), path);
}

void GameBoxListLayer::showWaiting()
{
    if (_recordPage)
        _waiting.show(*_recordPage);
}

void GameBoxListLayer::removeWaiting() { _waiting.remove(); }

// --- back and closing ---

void GameBoxListLayer::onClose()
{
    if (_roundList && _roundList->isVisible()) {
        theAudioMgr().playClick();
        showNode(_roundList, false);
        showNode(_overviewList, true);
        return;
    }
    closeDialog();
}

void GameBoxListLayer::closeDialog() { closeOnce(true, [this] { removeWaiting(); }); }

// A touch that ends outside the background closes the dialog straight away, even from a round
// list, without the step back that onClose makes.
void GameBoxListLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        closeDialog();
}

} // namespace hall
