#include "hall/ui/GameBoxMiniHallLayer.h"

#include "engine/ui/Button.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/AudioMgr.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "host/HostObjects.h"

namespace hall {

GameBoxMiniHallLayer::GameBoxMiniHallLayer(Key key, int64_t gameId) : DialogBase(key), _gameId{gameId} {}

std::shared_ptr<GameBoxMiniHallLayer> GameBoxMiniHallLayer::createWithData(int64_t gameId)
{
    return make<GameBoxMiniHallLayer>(gameId);
}

void GameBoxMiniHallLayer::onCreate()
{
    loadLayout(kLayout);
    find("bg_img");
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { closeDialog(); });
    const std::string ui = std::string(UIBehave) + ".ui.";
    auto entry = [&](const char* name, std::string_view analytics, std::function<std::shared_ptr<Screen>()> make) {
        if (auto button = find<engine::Button>(name))
            button->addClickEventListener([this, analytics, make](engine::Widget&) { openEntry(analytics, make()); });
    };
    entry("create_game_box_btn", ANALYTICS_EVENT_ID_CREATE_BOX, [ui, games = _gameId]() -> std::shared_ptr<Screen> {
        auto dialog = theModuleRegistry().create<GameBoxLayerScreen>(ui + "GameBoxLayer", 0);
        if (dialog)
            dialog->setGameList(games);
        return dialog;
    });
    entry("join_game_box_btn", ANALYTICS_EVENT_ID_JOIN_BOX,
          [ui] { return theModuleRegistry().create<GameBoxLayerScreen>(ui + "GameBoxLayer", 1); });
    entry("game_box_record_btn", ANALYTICS_EVENT_ID_RECORD_LIST,
          [ui] { return theModuleRegistry().create<GameBoxListScreen>(ui + "GameBoxListLayer", 1); });
    entry("game_box_list_btn", ANALYTICS_EVENT_ID_CREATED_BOX_LIST,
          [ui] { return theModuleRegistry().create<GameBoxListScreen>(ui + "GameBoxListLayer", 0); });
}

void GameBoxMiniHallLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void GameBoxMiniHallLayer::openEntry(std::string_view analytics, const std::shared_ptr<Screen>& dialog)
{
    host::theAnalyticsMgr().LogEvent(std::string(analytics), "game_box_hall_scene", 0);
    theAudioMgr().playClick();
    if (auto scene = engine::Director::instance().getRunningScene())
        if (auto node = nodeOf(dialog))
            scene->addChild(node);
    closeDialog();
}

void GameBoxMiniHallLayer::closeDialog()
{
    closeOnce(false);
}

} // namespace hall
