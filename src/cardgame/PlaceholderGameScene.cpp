/*
 * Makes an engine scene named GameScene whose own behaviour is to print a notice on entering;
 * sceneClass() wraps create(), so each call of the factory yields a new scene.
 */
#include "cardgame/PlaceholderGameScene.h"

#include "cardgame/Print.h"

namespace TrelMoor {

std::shared_ptr<PlaceholderGameScene> PlaceholderGameScene::create()
{
    auto scene = std::make_shared<PlaceholderGameScene>();
    scene->setName("GameScene");
    return scene;
}

SceneClass PlaceholderGameScene::sceneClass()
{
    return SceneClass{[] { return engine::ScenePtr(create()); }};
}

void PlaceholderGameScene::onEnter()
{
    print("GameScene: the table scene is not built yet; showing an empty scene");
}

} // namespace TrelMoor
