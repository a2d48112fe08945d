// The stand-in's node lookups: a room node's data is its room id; categories are kept by node id.
#pragma once

#include "host/ScriptMgr.h"

#include <map>

namespace host {

class Host;

class FakeScriptMgr final : public ScriptMgr {
public:
    explicit FakeScriptMgr(Host& host) : host_(host) {}

    std::shared_ptr<RoomInfo> GetRoomInfoPtr(const std::shared_ptr<GameTreeNode>& node) const override;
    std::shared_ptr<CategoryInfo> GetCategoryInfoPtr(const std::shared_ptr<GameTreeNode>& node) const override;

    std::map<uint32_t, std::shared_ptr<CategoryInfo>> categories; // by node id

private:
    Host& host_;
};

} // namespace host
