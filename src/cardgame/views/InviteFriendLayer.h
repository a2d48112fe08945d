// The friend room's invitation list: the player's contacts who are on line and in no game, each
// with an invite button that locks for 3 seconds after an invitation.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>
#include <vector>

namespace engine {
class ListView;
class Widget;
} // namespace engine

namespace TrelMoor {

class Loader;

class InviteFriendLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/InviteFriendLayer.csb";
    static constexpr int kLockSeconds = 3;

    static std::shared_ptr<InviteFriendLayer> create(Loader& loader);
    InviteFriendLayer(Key key, Loader& loader);

    const std::shared_ptr<engine::ListView>& list() const { return _list; }
    const engine::NodePtr& emptyPicture() const { return _empty; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void fill();
    void invite(uint32_t contactId, const std::shared_ptr<engine::Widget>& button, const engine::NodePtr& countdown);

    Loader& _loader;
    std::shared_ptr<engine::ListView> _list;
    engine::NodePtr _empty;
    engine::NodePtr _model;
    bool _entered = false;
};

} // namespace TrelMoor
