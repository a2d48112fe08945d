/*
 * Builds a bare scene whose one addition is its name.
 */
#include "hall/ui/LoadingScene.h"

namespace hall {

LoadingScene::LoadingScene() { setName("LoadingScene"); }

std::shared_ptr<LoadingScene> LoadingScene::create() { return engine::makeNode<LoadingScene>(); }

} // namespace hall
