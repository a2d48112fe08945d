// Stands in for the friend-room layers built on LayerEx (rule and record page, dismissal vote,
// friend list): each keeps the argument it was made with and closes on its close button.
#pragma once

#include "cardgame/views/LayerEx.h"

#include <any>
#include <memory>
#include <string_view>

namespace TrelMoor {

template <const std::string_view& Name>
class StandInFriendLayer : public LayerEx {
public:
    static const LayerExClass<StandInFriendLayer>& layerClass()
    {
        static const LayerExClass<StandInFriendLayer> c{
            .RESOURCE_FILENAME = "TrelMoor/ui/FriendStandIn.csb",
            .CSNODE_NAME = "root",
            .RESOURCE_BINDING = {{"btnClose", "btn_close", &StandInFriendLayer::btnClose, &StandInFriendLayer::onClose}},
        };
        return c;
    }

    void init(const std::any& argument)
    {
        setName(std::string(Name));
        _argument = argument;
    }
    const std::any& argument() const { return _argument; }

    std::shared_ptr<engine::Widget> btnClose;

private:
    void onClose(engine::Widget&) { removeFromParent(); }

    std::any _argument;
};

namespace StandInNames {
inline constexpr std::string_view FriendAchLayer = "FriendAchLayer";
inline constexpr std::string_view FriendDismissLayer = "FriendDismissLayer";
inline constexpr std::string_view FriendLayer = "FriendLayer";
} // namespace StandInNames

using StandInFriendAchLayer = StandInFriendLayer<StandInNames::FriendAchLayer>;
using StandInFriendDismissLayer = StandInFriendLayer<StandInNames::FriendDismissLayer>;
using StandInFriendListLayer = StandInFriendLayer<StandInNames::FriendLayer>;

} // namespace TrelMoor
