// Looks up the room or category record behind a game-tree node.
#pragma once

#include "host/CategoryInfo.h"
#include "host/GameTreeNode.h"
#include "host/RoomInfo.h"

#include <memory>

namespace host {

class ScriptMgr {
public:
    virtual ~ScriptMgr() = default;
    virtual std::shared_ptr<RoomInfo> GetRoomInfoPtr(const std::shared_ptr<GameTreeNode>& node) const = 0;
    virtual std::shared_ptr<CategoryInfo> GetCategoryInfoPtr(const std::shared_ptr<GameTreeNode>& node) const = 0;
};

} // namespace host
