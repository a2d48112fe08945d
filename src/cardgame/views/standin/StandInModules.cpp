#include "cardgame/views/standin/StandInModules.h"

#include "cardgame/LayerClass.h"
#include "cardgame/SceneClass.h"
#include "cardgame/views/standin/StandInFriendLayer.h"
#include "cardgame/views/standin/StandInGameTrumpetLayer.h"
#include "cardgame/views/standin/StandInGuideLabel.h"
#include "cardgame/views/standin/StandInLayer.h"

#include "engine/nodes/Scene.h"

namespace TrelMoor {

const std::vector<std::string_view>& standInLayerNames()
{
    static const std::vector<std::string_view> names = {
        "TrelMoor.views.GameDoubleInfo",
        "TrelMoor.views.PropLayer",
        "TrelMoor.views.UserInfoUI",
        "TrelMoor.views.GameChatLayer",
        "TrelMoor.views.plaza.TablePlazaMessageLayer",
        "TrelMoor.views.task.GameTaskLayer",
        "TrelMoor.views.task.TaskMoreGiftLayer",
        "TrelMoor.views.guide.GuideFiger",
    };
    return names;
}

void defineStandIns(Loader& loader, std::vector<Loader::Registration>& modules)
{
    for (std::string_view name : standInLayerNames())
        modules.push_back(loader.define<LayerClass>(std::string(name), [name](Loader&) {
            return std::make_shared<LayerClass>(LayerClass{[name](Loader&, const std::any& argument) -> engine::NodePtr {
                return StandInLayer::create(std::string(name), argument);
            }});
        }));
    modules.push_back(defineLayer<StandInGuideLabel>(loader, StandInGuideLabel::kModule));
    modules.push_back(defineLayer<StandInGameTrumpetLayer>(loader, StandInGameTrumpetLayer::kModule));
    modules.push_back(defineLayer<StandInFriendAchLayer>(loader, "TrelMoor.views.FriendAchLayer"));
    modules.push_back(defineLayer<StandInFriendDismissLayer>(loader, "TrelMoor.views.FriendDismissLayer"));
    modules.push_back(defineLayer<StandInFriendListLayer>(loader, "TrelMoor.views.FriendLayer"));
    // The tutorial scene.
    modules.push_back(loader.define<SceneClass>("TrelMoor.views.GameGuide", [](Loader&) {
        return std::make_shared<SceneClass>(SceneClass{[] {
            auto scene = engine::Scene::create();
            scene->setName("GameGuide");
            return scene;
        }});
    }));
}

} // namespace TrelMoor
