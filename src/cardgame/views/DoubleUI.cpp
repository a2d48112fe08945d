#include "cardgame/views/DoubleUI.h"

#include "cardgame/Print.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"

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
}

} // namespace TrelMoor
