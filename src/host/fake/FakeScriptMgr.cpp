/*
 * Resolves tree nodes to their records, rooms through the object manager by the node's data and
 * categories through a local map by node id; a null node, a wrong node type or an unknown category
 * gives null.
 */
#include "host/fake/FakeScriptMgr.h"

#include "host/fake/Host.h"
#include "host/fake/FakeObjectMgr.h"

namespace host {

std::shared_ptr<RoomInfo> FakeScriptMgr::GetRoomInfoPtr(const std::shared_ptr<GameTreeNode>& node) const
{
    if (!node || node->GetType() != GTIType::GTI_ROOM)
        return nullptr;
    return host_.objectMgr().GetRoom(node->GetData());
}

std::shared_ptr<CategoryInfo> FakeScriptMgr::GetCategoryInfoPtr(const std::shared_ptr<GameTreeNode>& node) const
{
    if (!node || node->GetType() != GTIType::GTI_CATEGORY)
        return nullptr;
    auto it = categories.find(node->GetId());
    return it == categories.end() ? nullptr : it->second;
}

} // namespace host
