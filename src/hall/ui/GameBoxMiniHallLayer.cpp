/*
 * Offers the table entries for one game in a small dialog, leaving HallShell to wire the buttons
 * and handing it one callback that finds them and another that places the dialog they open.
 */
#include "hall/ui/GameBoxMiniHallLayer.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "hall/ui/HallShell.h"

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
    // The opened dialog is attached to the running scene, not to this layer, and only then does
    // this one close, so the new dialog doesn't disappear with its opener.
    HallShell::wireGameBoxEntries([this](const char* name) { return find<engine::Button>(name); },
                                  [this](const std::shared_ptr<Screen>& dialog) {
                                      if (auto scene = engine::Director::instance().getRunningScene())
                                          if (auto node = nodeOf(dialog))
                                              scene->addChild(node);
                                      closeDialog();
                                  },
                                  _gameId);
}

void GameBoxMiniHallLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void GameBoxMiniHallLayer::closeDialog()
{
    // The close button and the wired entries both end here.
    closeOnce(false);
}

} // namespace hall
