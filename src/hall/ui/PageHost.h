// What the pages laid over the hall (room lists, tournament lists, the more-games list) ask of
// the scene under them: the node they go under, the page transition, and opening and closing a
// page. The hall scene is the one host; its panels stay its own.
#pragma once

#include <functional>
#include <memory>

#include "hall/ui/HallShell.h"

namespace engine {
class Node;
}

namespace hall {

class RoomScene;

class PageHost {
public:
    using NodeList = HallShell::NodeList;
    // What a closing page was: a room list hid only the hall's middle, a tournament list the
    // upper panel and the scroller too.
    enum class PageKind { RoomList, Tournament };

    // The running scene as a page host, else null.
    static std::shared_ptr<PageHost> running();

    // The node pages are added to; null when the hall has no layout.
    virtual const std::shared_ptr<engine::Node>& pageRoot() const = 0;
    // The page transition: 0.2 s out (the upper panel rises by its height, the bottom panel
    // sinks by its height, `fadeOut` fades from opacity 100), the swap (`show` visible, then
    // `hide` invisible; the scroller panel stays hidden while the switch option hides it), 0.2 s
    // in (panels back to rest, `fadeIn` fades in), then `done`. Null entries and arguments are
    // skipped.
    virtual void runUpDownAniAndAddChild(const NodeList& show, const NodeList& hide,
                                         const std::shared_ptr<engine::Node>& fadeOut,
                                         const std::shared_ptr<engine::Node>& fadeIn, std::function<void()> done = {}) = 0;
    // Adds a page under the page root.
    virtual void openPage(const std::shared_ptr<engine::Node>& page) = 0;
    // Brings back what the page covered (the panels of the home or the category page under it)
    // through the transition, the page fading out, then removes the page.
    virtual void closePage(const std::shared_ptr<engine::Node>& page, PageKind kind) = 0;
    // The room list of only-game mode, null otherwise.
    virtual std::shared_ptr<RoomScene> onlyGameRoomList() const = 0;

protected:
    PageHost() = default;
    ~PageHost() = default;
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;
};

} // namespace hall
