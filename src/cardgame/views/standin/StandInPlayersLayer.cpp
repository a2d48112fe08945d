/*
 * Builds a bottom row with a tappable multiplier area inside it, then hands the row's box to
 * ConstDef::Data, where the table menu's placement is kept. All of this happens in create; the
 * constructor only passes on the module name and an empty argument.
 */
#include "cardgame/views/standin/StandInPlayersLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/views/GameEventEnum.h"

#include "engine/ui/Widget.h"

namespace TrelMoor {

StandInPlayersLayer::StandInPlayersLayer()
    : StandInLayer(kModule, {})
{
}

std::shared_ptr<StandInPlayersLayer> StandInPlayersLayer::create(Loader& loader)
{
    auto layer = engine::makeNode<StandInPlayersLayer>();
    auto row = engine::Widget::create();
    row->setName("btm_row");
    row->setAnchorPoint({0, 0});
    row->setPosition(kRowX, kRowY);
    row->setContentSize({kRowWidth, kRowHeight});
    layer->addChild(row);

    layer->_multiplier = engine::Widget::create();
    layer->_multiplier->setName("multiplier_area");
    layer->_multiplier->setAnchorPoint({0, 0});
    // Takes 120 of the row's 420 units in width and the row's full height.
    layer->_multiplier->setContentSize({120, kRowHeight});
    layer->_multiplier->setTouchEnabled(true);
    // The handler captures nothing, so it does not depend on this layer's lifetime.
    layer->_multiplier->addClickEventListener([](engine::Widget&) { postEvent(GameEvents::E_EVENT_SHOW_INTRO); });
    row->addChild(layer->_multiplier);

    // The layer sits at the origin of the scene, so the row's layer position is its world one.
    if (auto data = loader.require<ConstDef::Data>(ModuleName::ConstDefData))
        data->setBtmMenuRight({kRowX, kRowY}, {0, 0}, {kRowWidth, kRowHeight});
    return layer;
}

} // namespace TrelMoor
