// Table views at a table the simulated table server plays: the served table with the project's
// resources and card sheets loaded, and layers made through their module's class.
#pragma once

#include "models/ServedTableFixture.h"

#include "cardgame/LayerClass.h"
#include "cardgame/models/CardWidgetFixture.h"

#include <any>
#include <memory>

namespace TrelMoor::testing {

class ServedTableViewFixture : public ServedTableFixture {
protected:
    void SetUp() override
    {
        ServedTableFixture::SetUp();
        loadCardResources();
    }
    void TearDown() override
    {
        ServedTableFixture::TearDown();
        unloadCardResources();
    }

    // Made by the module's class from the argument and added to the scene, as the factory does.
    template <class T>
    std::shared_ptr<T> openLayer(const char* module, const std::any& argument = {}, int z = 10, int tag = -1)
    {
        auto type = loader.require<LayerClass>(module);
        auto layer = type ? std::dynamic_pointer_cast<T>(type->create(loader, argument)) : nullptr;
        if (layer)
            scene->addChild(layer, z, tag);
        return layer;
    }
};

} // namespace TrelMoor::testing
