#include "cardgame/views/DoubleUI.h"

#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace TrelMoor {

std::shared_ptr<DoubleUI> DoubleUI::create(std::shared_ptr<GameData> data)
{
    auto panel = engine::makeNode<DoubleUI>(std::move(data));
    panel->build();
    return panel;
}

void DoubleUI::build()
{
    _root = engine::LayoutLoader::load(kLayout);
    if (!_root) {
        print(std::string("DoubleUI: layout ") + kLayout + " is missing; the panel has no buttons");
        return;
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*_root);
    const auto size = engine::Director::instance().getVisibleSize();
    _root->setPosition(-size.width / 2, -size.height / 2);
    addChild(_root);
    const std::pair<const char*, void (DoubleUI::*)()> buttons[] = {
        {"btn_nodouble", &DoubleUI::onNoDouble}, {"btn_double", &DoubleUI::onDouble},
        {"btn_superdouble", &DoubleUI::onSuperDouble}};
    for (auto [name, press] : buttons) {
        auto button = std::dynamic_pointer_cast<engine::Widget>(_root->findDescendantByName(name));
        if (!button) {
            print(std::string("DoubleUI: widget ") + name + " is missing in " + kLayout);
            continue;
        }
        button->addClickEventListener([this, press = press](engine::Widget&) { (this->*press)(); });
    }
}

void DoubleUI::answer(uint16_t choice)
{
    auto client = _data ? _data->_client : nullptr;
    if (!client)
        return;
    if (choice == 2)
        client->sendDoubleTimes(choice, kSuperDoubleCard, 1);
    else
        client->sendDoubleTimes(choice);
}

void DoubleUI::onNoDouble()
{
    answer(0);
    postEvent(GameEvents::E_EVENT_BU_JIABEI);
    removeFromParent();
}

void DoubleUI::onDouble() { answer(1); }

void DoubleUI::onSuperDouble() { answer(2); }

} // namespace TrelMoor
