// Table views on the table fixture: the project's resources and card sheets loaded, the card-row
// decorations initialised, and layers made through their module's class as the table scene's
// factory makes them.
#pragma once

#include "cardgame/LayerClass.h"
#include "cardgame/models/ExtCardView.h"

#include "cardgame/models/CardWidgetFixture.h"

#include "engine/ui/Text.h"
#include "support/TableFixture.h"

#include <any>
#include <memory>
#include <string>

namespace TrelMoor::testing {

class TableViewFixture : public testsupport::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        loadCardResources();
        ExtCardView::initSpriteFrameWithFile(kHandAtlas);
        ExtCardView::initSpriteFrameWithFile(kDeskAtlas);
    }
    void TearDown() override
    {
        ExtCardView::purgeFrameCache();
        unloadCardResources();
        TableFixture::TearDown();
    }

    // Made by the module's class from the argument and added to the scene, as the factory does.
    template <class T>
    std::shared_ptr<T> openLayer(const char* module, const std::any& argument = {}, int z = 10, int tag = -1)
    {
        auto type = loader.require<LayerClass>(module);
        if (!type)
            return nullptr;
        auto layer = std::dynamic_pointer_cast<T>(type->create(loader, argument));
        if (layer)
            scene->addChild(layer, z, tag);
        return layer;
    }

    void tap(engine::Vec2 at) { events().tap(at); }

    static std::string textOf(const engine::NodePtr& node)
    {
        auto text = std::dynamic_pointer_cast<engine::Text>(node);
        return text ? text->getString() : std::string("<no text>");
    }
};

} // namespace TrelMoor::testing
