// The identity stamp of share pictures: the player's head, nickname and ID over the table. It is
// shown only while the picture is drawn, never on the live screen.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace TrelMoor {

class Loader;

class GameResultShare : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/game_share_layer.csb";

    static std::shared_ptr<GameResultShare> create(Loader& loader);
    GameResultShare(Key key, Loader& loader);

    const engine::NodePtr& info() const { return _info; }

protected:
    void onCreate() override;

private:
    void onShow();

    Loader& _loader;
    engine::NodePtr _info;
};

} // namespace TrelMoor
