/*
 * Shows a start button whose tap is decided by the last level text received. The event listeners
 * set in create only record state and switch visibility; onStart reads that state and picks the
 * request to send. A stored level is used up by the tap that reads it.
 */
#include "cardgame/views/standin/StandInReadyPanel.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/Button.h"

namespace TrelMoor {

StandInReadyPanel::StandInReadyPanel(Loader& loader)
    : StandInLayer(kModule, {})
    , _loader(loader)
{
    setName("ReadyPanel");
}

std::shared_ptr<StandInReadyPanel> StandInReadyPanel::create(Loader& loader)
{
    auto panel = engine::makeNode<StandInReadyPanel>(loader);
    panel->_start = engine::Button::create();
    panel->_start->setName("btn_start");
    // The same plate size and title size as the table's other buttons.
    panel->_start->loadTextureNormal("TrelMoor/images/table/btn_start.png");
    panel->_start->setTitleText("开始");
    panel->_start->setTitleFontSize(28);
    // Turned off before the size is set, so that the 140 x 60 below holds instead of the texture's
    // own size.
    panel->_start->ignoreContentAdaptWithSize(false);
    panel->_start->setContentSize({140, 60});
    // The panel holds the button and the button holds this handler: a shared pointer in the
    // capture would close a cycle and keep the panel alive.
    std::weak_ptr<StandInReadyPanel> weak = panel;
    panel->_start->addClickEventListener([weak](engine::Widget&) {
        if (auto p = weak.lock())
            p->onStart();
    });
    panel->addChild(panel->_start);

    auto* raw = panel.get();
    addEvent(GameEvents::EVENT_GAME_START, *panel, GameEventListener<void>([raw] { raw->setVisible(false); }));
    // Once a hand's result is closed the player gets ready for the next one.
    addEvent(GameEvents::EVENT_RESULT_CLOSE, *panel, GameEventListener<void>([raw] { raw->setVisible(true); }));
    addEvent(GameEvents::EVENT_GOHIGN_LEVEL, *panel,
             GameEventListener<BusPayload::Text>([raw](const BusPayload::Text& level) {
                 raw->_goHighLevel = level.text;
                 raw->setVisible(true);
             }));
    addEvent(GameEvents::E_EVENT_RECHARGE_TIPEND, *panel,
             GameEventListener<void>([raw] { raw->_rechargeTipEnded = true; }));
    return panel;
}

void StandInReadyPanel::onStart()
{
    // Reading the level also clears it, so it steers one tap only: after "more" the first tap
    // switches the room and the next one sends the ready request.
    const std::string level = std::exchange(_goHighLevel, {});
    // Handled before GameData is looked at, because the recharge event does not need it.
    if (level == "less") {
        postEvent(GameEvents::E_EVENT_RECHARGE);
        return;
    }
    if (!_loader.isLoaded(ModuleName::GameData))
        return;
    auto data = _loader.require<GameData>(ModuleName::GameData);
    if (level == "more")
        data->switchRoom();
    else if (data->_client)
        data->_client->SendGetReady();
}

} // namespace TrelMoor
