#pragma once
#include "engine/actions/Action.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Node;

// Runs every action of the running scene in the Actions phase of the frame. An action is tied to
// the node it was run on: it pauses while that node is out of the running scene, is dropped at
// the node's cleanup or death, and starts in the first frame after it was run (with its node in
// the running scene then).
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(ActionPtr action, Node& owner);
    void removeAction(const Action* action);
    void removeAllActionsFrom(const Node& owner);
    void removeActionByTag(int tag, const Node& owner);
    void removeAllActionsByTag(int tag, const Node& owner);
    ActionPtr getActionByTag(int tag, const Node& owner) const;
    size_t getNumberOfRunningActions(const Node& owner) const;
    size_t getNumberOfRunningActions() const;

    void beginFrame(uint64_t frame) { m_frame = frame; }
    void update(double dt);
    void clear();

private:
    struct Entry {
        ActionPtr action;
        Node* owner = nullptr;
        uint64_t startFrame = 0;
        bool started = false;
        bool removed = false;
    };
    void stepEntry(size_t index, double dt);

    std::vector<Entry> m_entries;
    uint64_t m_frame = 0;
};

} // namespace engine
