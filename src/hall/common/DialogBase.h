// The base of the hall's modal dialogs: a full-screen mask that takes every touch, the back key
// that closes the dialog, and the pop-in and pop-out of the dialog's panel (its root node, so
// the mask stays while the panel pops).
#pragma once

#include <functional>
#include <optional>

#include "hall/common/WindowBase.h"

namespace hall {

class DialogBase : public WindowBase<engine::LayerColor> {
public:
    static constexpr engine::Color4B kDefaultMask{0, 0, 0, 191};

    // `mask` none: kDefaultMask; rgba 0, 0, 0, 0 shows nothing but still takes every touch.
    explicit DialogBase(Key key, std::optional<engine::Color4B> mask = std::nullopt);

    // The dialog itself, with nothing of its own (tests, plain masks).
    static std::shared_ptr<DialogBase> create(std::optional<engine::Color4B> mask = std::nullopt);

    // Centres the node and pops it in over 0.24 s, then calls `done`.
    void showEnterAnimation(const engine::NodePtr& node, std::function<void()> done = {});
    // Pops the node out over 0.24 s, calls `done`, then removes the dialog.
    void runCloseAnimationAndRemove(const engine::NodePtr& node, std::function<void()> done = {});

    // Closes once: the first call plays the click when asked, ends the dialog's listeners, runs
    // `release` (anything else that ends with the dialog) and pops the panel out; later calls do
    // nothing.
    void closeOnce(bool click, const std::function<void()>& release = {});
    // For a dialog removed at once: its listeners end and later closes do nothing.
    void markClosing()
    {
        m_closing = true;
        stopListening();
    }
    bool isClosing() const { return m_closing; }
    // Leaves at once, without the pop-out; later closes do nothing.
    void removeAtOnce()
    {
        markClosing();
        auto keep = self(); // alive until its removal has finished
        removeFromParent();
    }

private:
    bool m_closing = false;
};

} // namespace hall
