#include "cardgame/views/GameResultShare.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "host/RoomUser.h"

namespace TrelMoor {

GameResultShare::GameResultShare(Loader& loader)
    : _loader(loader)
{
    setName("GameResultShare");
}

std::shared_ptr<GameResultShare> GameResultShare::create(Loader& loader)
{
    auto layer = engine::makeNode<GameResultShare>(loader);
    layer->build();
    return layer;
}

void GameResultShare::build()
{
    _root = engine::LayoutLoader::load(kLayout);
    if (!_root) {
        print(std::string("GameResultShare: layout ") + kLayout + " is missing; pictures carry no stamp");
        _root = engine::Node::create();
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*_root);
    addChild(_root, 2);
    _info = findWidget(_root, "info", kLayout);
    setVisible(false);
    addEvent(GameEvents::E_EVENT_SHARE_RESULT, *this, &GameResultShare::onShow);
    addEvent(GameEvents::E_EVENT_SHARE_RESULT_END, *this, GameEventListener<void>([this] { setVisible(false); }));
}

void GameResultShare::onShow()
{
    if (!_loader.isLoaded(ModuleName::GameData))
        return;
    const auto& own = _loader.require<GameData>(ModuleName::GameData)->_userData[1];
    if (!own.gameUser)
        return;
    if (auto head = findWidget<engine::ImageView>(_root, "info/head", kLayout))
        head->loadTexture(own.headTex);
    if (auto nick = findWidget<engine::Text>(_root, "info/nick_name", kLayout))
        nick->setString(own.nickName);
    if (auto id = findWidget<engine::Text>(_root, "info/ID", kLayout))
        id->setString("ID:" + std::to_string(own.gameUser->GetId()));
    setVisible(true);
}

} // namespace TrelMoor
