/*
 * Shows the room's rules, deal records and ranking in one layout, and decides from the mode and
 * the cache's completion state how the panel may be left. onCreate takes the row templates out of
 * the two lists first, because the refresh methods clear those lists and fill them with clones.
 * Later events run the same refresh methods again, so each must be safe to repeat. Closing goes
 * through onClose, which checks the connection, while leaving the table only posts an exit event.
 */
#include "cardgame/views/FriendAchLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameShareMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/config/ConfigIds.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"

#include <cstdio>

namespace TrelMoor {

namespace {

namespace E = GameEvents;
constexpr const char* kRoot = "CSNode/";
constexpr const char* kShareFile = "screenPic.png";
constexpr const char* kSecondBackground = "TrelMoor/images/box/cell_bg2.png";

struct TabWidgets {
    FriendAchLayer::Tab tab;
    const char* button;
    const char* page;
};
// onCreate and showTab both walk this table, so a new tab needs its button and page here to be
// wired and switched.
constexpr TabWidgets kTabs[] = {
    {FriendAchLayer::kAchLayer, "btn_ach", "panel_ach"},
    {FriendAchLayer::kRankLayer, "btn_rank", "panel_rank"},
    {FriendAchLayer::kRuleLayer, "btn_rule", "panel_rule"},
};

std::string at(const char* path) { return std::string(kRoot) + path; }

} // namespace

FriendAchLayer::FriendAchLayer(Key, Loader& loader, Mode mode)
    : WindowBase("FriendAchLayer"), _loader(loader), _mode(mode), _data(loader.require<GameData>(ModuleName::GameData)),
      _cache(loader.require<GameCache>(ModuleName::GameCache))
{
}

std::shared_ptr<FriendAchLayer> FriendAchLayer::create(Loader& loader, const std::any& argument)
{
    // The pointer form of any_cast gives null for another type instead of throwing. The argument
    // must hold a std::string: a plain character pointer also ends as Mode::None.
    const std::string* text = std::any_cast<std::string>(&argument);
    const Mode mode = !text ? Mode::None : *text == kResultMode ? Mode::Result : *text == kDismissMode ? Mode::Dismiss : Mode::None;
    return make<FriendAchLayer>(loader, mode);
}

// Without a cache the series counts as unfinished.
bool FriendAchLayer::complete() const { return _cache && _cache->isFriendComplete(); }

std::string FriendAchLayer::listText(const char* key, int index) const
{
    auto strings = _loader.require<StringConfig>(std::string(GameConfigMgr::StringConfigName));
    return strings ? strings->text(key, index) : std::string();
}

void FriendAchLayer::onCreate()
{
    // Its buttons and the touch area take the touches; the back key stays the table menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _records = find<engine::ListView>(at("panel_ach/list_ach"));
    _ranking = find<engine::ListView>(at("panel_rank/list_rank"));
    // The first item in each list serves as the row template: it is cloned and kept outside the
    // list before the list is emptied. A list without items leaves its template null, and its
    // refresh method then does nothing.
    for (auto [list, row] : {std::pair{_records, &_recordRow}, std::pair{_ranking, &_rankRow}})
        if (list && !list->getItems().empty()) {
            *row = engine::NodeCloner::clone(*list->getItems().front());
            list->removeAllItems();
        }
    _again = find<engine::Widget>(at("btn_again"));
    _share = find<engine::Widget>(at("btn_share"));
    // The tab is captured by value, so the listener does not depend on the loop variable.
    for (const TabWidgets& t : kTabs)
        if (auto button = find<engine::Widget>(at(t.button)))
            button->addClickEventListener([this, tab = t.tab](engine::Widget&) { showTab(tab); });
    for (const auto& button : {find<engine::Widget>(at("btn_close")), _again})
        if (button)
            button->addClickEventListener([this](engine::Widget&) { closeOrLeave(); });
    if (_share)
        _share->addClickEventListener([this](engine::Widget&) { share(); });
    refresh();

    // A finished series opens on the ranking. A result shown in mid-series opens on the records
    // and closes after 5 seconds; the other modes open on the rules and stay.
    Tab first = kRuleLayer;
    if (_mode == Mode::Result) {
        first = complete() ? kRankLayer : kAchLayer;
        if (!complete())
            runAction(engine::Sequence::of(engine::DelayTime::create(kAutoCloseSeconds),
                                           engine::CallFunc::create([this] { onClose(); })));
    }
    showTab(first);
    // Worked out once, at creation. With 8 rounds, a touch outside closes an unfinished result but
    // neither a finished one nor a dismissal; with 0 rounds, or no game data, it closes in any
    // mode.
    const int series = _data ? _data->boxRound() : 0;
    _touchCloses = series == 0 || (!complete() && _mode != Mode::Dismiss);
    if (auto area = find<engine::Widget>(at("touch_area")))
        area->addClickEventListener([this](engine::Widget&) {
            if (_touchCloses)
                onClose();
        });

    listen(E::E_EVENT_REINIT, [this] { refresh(); });
    // Brings back the buttons that share() hides.
    listen(E::EVENT_SHARE_SCREEN, [this] { refreshButtons(); });
}

void FriendAchLayer::refresh()
{
    refreshRules();
    refreshButtons();
    refreshRecords();
    refreshRanking();
}

void FriendAchLayer::refreshRules()
{
    // Without a host the room number reads 0.
    const uint32_t boxId = host::hostExists() ? host::thePlazaController().getBoxId() : 0;
    const int series = _data ? _data->boxRound() : 0;
    setWidgetText(find(at("panel_rule/room_id")), std::to_string(boxId));
    setWidgetText(find(at("panel_rule/model")), listText("FRIENDROOM_MODEL", _data && _data->isChaoDiMode() ? 2 : 1));
    // Every four rounds move one entry on: 8 gives entry 2, and 7 still gives 1. Below 4 the
    // division would give 0, so entry 1 is used instead.
    setWidgetText(find(at("panel_rule/rounds")),
                  series >= 4 ? listText("FRIENDROOM_ROUND", series / 4) : listText("FRIENDROOM_ROUND", 1));
    setWidgetText(find(at("panel_rule/main_card")), listText("FRIENDROOM_MAINCARD", _cache ? _cache->getCardModel() : 1));
    setWidgetText(find(at("panel_rule/play")), listText("FRIENDROOM_PLAY", !_data || _data->playWithShulffCard() ? 1 : 2));
    setWidgetText(find(at("panel_rule/pay")), std::to_string(_cache ? _cache->getBaseScore() : 0));
}

void FriendAchLayer::refreshButtons()
{
    const bool switchOn = host::hostExists() &&
                          host::theConfigMgr().GetBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE));
    // The same condition decides in closeOrLeave whether the buttons leave the table; keep the two
    // in step, or a visible again button would merely close the panel.
    const bool shown = _mode == Mode::Dismiss || (_mode == Mode::Result && complete());
    if (_again) {
        _again->setVisible(shown);
        if (shown && !switchOn)
            _again->setPositionX(kAgainAloneX);
    }
    if (_share)
        _share->setVisible(shown && switchOn);
}

void FriendAchLayer::refreshRecords()
{
    if (!_records || !_recordRow || !_cache)
        return;
    // Cleared first, since each refresh adds all the rows again.
    _records->removeAllItems();
    const auto rows = _cache->getAchList();
    for (size_t i = 0; i < rows.size(); ++i) {
        auto row = engine::NodeCloner::clone(*_recordRow);
        setWidgetText(find(row, "row_num"), std::to_string(i + 1));
        for (size_t column = 0; column < 4; ++column) {
            // Widget names count from 1 and columns from 0: column 0 fills face_1, name_1 and
            // score_1.
            const std::string n = std::to_string(column + 1);
            if (auto face = find<engine::ImageView>(row, "face_" + n))
                face->loadTexture(rows[i].headTex[column]);
            setWidgetText(find(row, "name_" + n), rows[i].nickName[column]);
            setWidgetText(find(row, "score_" + n), std::to_string(rows[i].score[column]));
        }
        _records->pushBackCustomItem(row);
    }
}

void FriendAchLayer::refreshRanking()
{
    if (!_ranking || !_rankRow || !_cache)
        return;
    _ranking->removeAllItems();
    // Rows keep the order the cache returns and places are plain positions, so equal scores still
    // get different places.
    const auto rows = _cache->getUserScoreRank();
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t place = i + 1;
        auto row = engine::NodeCloner::clone(*_rankRow);
        auto medal = find<engine::ImageView>(row, "rank_img");
        auto number = find(row, "rank_num");
        if (medal) {
            // Places 1 to 3 show a medal and later ones a number: place 3 loads rank_3.png, while
            // place 4 hides the medal and shows 4.
            medal->setVisible(place <= 3);
            if (place <= 3) {
                char path[48];
                std::snprintf(path, sizeof path, "TrelMoor/images/box/rank_%zu.png", place);
                medal->loadTexture(path);
            }
        }
        if (number) {
            number->setVisible(place > 3);
            setWidgetText(number, std::to_string(place));
        }
        // The first two rows keep the template's background; the second one starts at place 3.
        if (place >= 3)
            if (auto background = find<engine::ImageView>(row, "row_bg"))
                background->loadTexture(kSecondBackground);
        const auto& r = rows[i];
        if (auto face = find<engine::ImageView>(row, "face"))
            face->loadTexture(r.headTex);
        setWidgetText(find(row, "name"), r.nicName);
        setWidgetText(find(row, "rounds"), std::to_string(r.maxRound));
        if (auto owner = find(row, "owner_img"))
            owner->setVisible(r.isOwner);
        setWidgetText(find(row, "wins"), std::to_string(r.wincount));
        setWidgetText(find(row, "total"), std::to_string(r.score));
        _ranking->pushBackCustomItem(row);
    }
}

void FriendAchLayer::showTab(Tab tab)
{
    _tab = tab;
    // One pass sets every page and button, so the previous tab is switched off without being
    // remembered.
    for (const TabWidgets& t : kTabs) {
        const bool on = t.tab == tab;
        if (auto page = find(at(t.page)))
            page->setVisible(on);
        if (auto button = find<engine::Widget>(at(t.button))) {
            button->setBright(on);
            button->setHighlighted(on);
        }
    }
}

void FriendAchLayer::closeOrLeave()
{
    // Leaving only posts the exit event; the panel does not remove itself here and the connection
    // is not checked, so this way out also works offline.
    const bool leave = _mode == Mode::Dismiss || (_mode == Mode::Result && complete());
    if (leave)
        postEvent(E::E_EXIT_GAME);
    else
        onClose();
}

void FriendAchLayer::onClose()
{
    // Offline the panel stays: only leaving the table ends it.
    if (!_cache || _cache->getNetStatus() == 0)
        return;
    // Posted only once the connection check has passed, so a refused close announces nothing.
    if (_mode == Mode::Result)
        postEvent(E::EVENT_RESULT_CLOSE);
    removeFromParent();
}

void FriendAchLayer::share()
{
    // Hidden before the screenshot is asked for, to keep the buttons out of the picture.
    for (const auto& button : {_again, _share})
        if (button)
            button->setVisible(false);
    if (auto shareMgr = _loader.require<GameShareMgr>(ModuleName::GameShareMgr))
        shareMgr->ScreenShot(kShareFile);
}

} // namespace TrelMoor
