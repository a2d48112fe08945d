/*
 * Waits hidden over the table and, at each share event, copies the player's current head, nickname
 * and ID from the store into its layout, then hides again at the end event.
 */
#include "cardgame/views/GameResultShare.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "host/RoomUser.h"

namespace TrelMoor {

GameResultShare::GameResultShare(Key, Loader& loader) : WindowBase("GameResultShare"), _loader(loader) {}

std::shared_ptr<GameResultShare> GameResultShare::create(Loader& loader) { return make<GameResultShare>(loader); }

void GameResultShare::onCreate()
{
    // A stamp on pictures only: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout)->setLocalZOrder(2);
    _info = find("info");
    setVisible(false);
    listen(GameEvents::E_EVENT_SHARE_RESULT, [this] { onShow(); });
    listen(GameEvents::E_EVENT_SHARE_RESULT_END, [this] { setVisible(false); });
}

void GameResultShare::onShow()
{
    // Without a loaded store there is nothing to stamp, and the layer stays hidden.
    if (!_loader.isLoaded(ModuleName::GameData))
        return;
    // Seats are indexed by view, and view 1 is the player's own.
    const auto& own = _loader.require<GameData>(ModuleName::GameData)->userData()[1];
    // The ID comes from this user object, so an empty seat shows no stamp.
    if (!own.gameUser)
        return;
    if (auto head = find<engine::ImageView>("info/head"))
        head->loadTexture(own.headTex);
    if (auto nick = find<engine::Text>("info/nick_name"))
        nick->setString(own.nickName);
    if (auto id = find<engine::Text>("info/ID"))
        id->setString("ID:" + std::to_string(own.gameUser->GetId()));
    // Shown last, once the fields hold this picture's values.
    setVisible(true);
}

} // namespace TrelMoor
