// A dialog's own busy spinner: at most one host spinner node, laid over a node of the dialog so
// that it covers the window, taken down on each answer and when the dialog closes. Unlike the
// host's global overlay it goes with the dialog.
#pragma once

#include <memory>

namespace engine {
class Node;
}

namespace hall {

class LocalWaitingIndicator {
public:
    static constexpr int kZOrder = 10;

    // Puts the spinner up on `parent`; does nothing while one shows.
    void show(engine::Node& parent);
    // Takes it down; does nothing when none shows.
    void remove();
    // Moves the spinner back over the window after its parent moved or changed size.
    void place();
    bool isShown() const { return m_layer != nullptr; }
    const std::shared_ptr<engine::Node>& node() const { return m_layer; }

private:
    std::shared_ptr<engine::Node> m_layer;
};

} // namespace hall
