// A node of the lobby's game tree: category, game, station or room.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace host {

class GameTreeNode : public HostRecord, public std::enable_shared_from_this<GameTreeNode> {
public:
    GTIType type = GTIType::GTI_UNKNOWN;
    uint32_t id = 0;
    std::string name;
    int32_t sort = 0;
    uint32_t data = 0; // the game id on a game node, the room id on a room node
    uint32_t uiBehaveId = 0;
    uint32_t option = 0;
    std::string blackChannel;
    std::string validWealthRange;
    std::string extendProperties;

    GTIType GetType() const { return type; }
    uint32_t GetId() const { return id; }
    const std::string& GetName() const { return name; }
    int32_t GetSort() const { return sort; }
    uint32_t GetData() const { return data; }
    uint32_t GetUiBehaveId() const { return uiBehaveId; }
    bool HasChildren() const { return !children_.empty(); }
    size_t GetChildCount() const { return children_.size(); }
    std::shared_ptr<GameTreeNode> GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    std::shared_ptr<GameTreeNode> GetParent() const { return parent_.lock(); }
    bool HasOption(uint32_t bit) const { return bit != 0 && (option & bit) == bit; }
    uint32_t GetOption() const { return option; }
    const std::string& GetBlackChannel() const { return blackChannel; }
    const std::string& GetValidWealthRange() const { return validWealthRange; }
    const std::string& GetExtendProperties() const { return extendProperties; }

    // Builds the tree: the child keeps a weak link back to this node.
    std::shared_ptr<GameTreeNode> addChild(std::shared_ptr<GameTreeNode> child)
    {
        child->parent_ = weak_from_this();
        children_.push_back(child);
        return child;
    }

    std::string_view recordKind() const override { return "GameTreeNode"; }

private:
    std::vector<std::shared_ptr<GameTreeNode>> children_;
    std::weak_ptr<GameTreeNode> parent_;
};

} // namespace host
