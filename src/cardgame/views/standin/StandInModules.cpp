/*
 * Registers, under each listed name, a LayerClass whose factory makes a StandInLayer holding that
 * name and the argument it was called with.
 */
#include "cardgame/views/standin/StandInModules.h"

#include "cardgame/LayerClass.h"
#include "cardgame/views/standin/StandInLayer.h"


namespace TrelMoor {

const std::vector<std::string_view>& standInLayerNames()
{
    static const std::vector<std::string_view> names = {
        "TrelMoor.views.GameDoubleInfo",
    };
    return names;
}

void defineStandIns(Loader& loader, std::vector<Loader::Registration>& modules)
{
    // Both lambdas capture name by value. The view points at a string literal, so it stays valid
    // after the loop.
    for (std::string_view name : standInLayerNames())
        modules.push_back(loader.define<LayerClass>(std::string(name), [name](Loader&) {
            return std::make_shared<LayerClass>(LayerClass{[name](Loader&, const std::any& argument) -> engine::NodePtr {
                return StandInLayer::create(std::string(name), argument);
            }});
        }));
}

} // namespace TrelMoor
