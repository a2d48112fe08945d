// The friend list of a friend room: nothing in the app opens it yet. It shows the icon that
// says there are no friends, over a list of six empty rows kept for later.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace TrelMoor {

class FriendLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.FriendLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/FriendLayer.csb";
    static constexpr size_t kRows = 6;
    static constexpr double kScrollSeconds = 0.1;

    explicit FriendLayer(Key key);
    static std::shared_ptr<FriendLayer> create();

protected:
    void onCreate() override;
};

} // namespace TrelMoor
