/*
 * Fills a list from its own first row, then hides it and shows the empty-state icon in its place.
 */
#include "cardgame/views/FriendLayer.h"

#include "engine/ui/NodeCloner.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace TrelMoor {

FriendLayer::FriendLayer(Key) : WindowBase("FriendLayer") {}

std::shared_ptr<FriendLayer> FriendLayer::create() { return make<FriendLayer>(); }

void FriendLayer::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    if (auto list = find<engine::ListView>("CSNode/list_friend")) {
        // An empty list has no front row to clone, so it is left alone. Otherwise the first row is
        // copied until there are six: a layout with one row gains five, and one that already has
        // six or more gains none.
        if (!list->getItems().empty())
            while (list->getItems().size() < kRows)
                list->pushBackCustomItem(engine::NodeCloner::clone(*list->getItems().front()));
        for (const auto& row : list->getItems())
            if (auto invite = find<engine::Widget>(row, "btn_invite"))
                invite->addClickEventListener([](engine::Widget&) {});
        list->scrollToTop(kScrollSeconds);
        list->setVisible(false);
    }
    if (auto none = find("CSNode/icon_none"))
        none->setVisible(true);
    if (auto close = find<engine::Widget>("CSNode/btn_close"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
}

} // namespace TrelMoor
