// A game of the lobby, with its node in the game tree.
#pragma once

#include "host/GameTreeNode.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class GameInfo : public HostRecord {
public:
    uint32_t id = 0;
    std::string name;
    std::weak_ptr<GameTreeNode> node;

    uint32_t GetId() const { return id; }
    const std::string& GetName() const { return name; }
    std::shared_ptr<GameTreeNode> GetGameTreeNode() const { return node.lock(); }

    std::string_view recordKind() const override { return "GameInfo"; }
};

} // namespace host
