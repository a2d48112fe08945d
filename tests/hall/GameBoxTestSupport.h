#pragma once
#include "ClientLogicFixture.h"
#include "hall/common/HallScreens.h"
#include "hall/controller/GameBoxInvite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace hall::testing::gamebox {

// A rule layer standing in for a game's rule module: gives the record it holds, and a tip when
// it has one.
struct RuleLayerDouble : engine::Node, GameBoxRuleLayerScreen {
    GameBoxCreateInfo info;
    std::optional<std::string> tip;
    GameBoxCreateInfo getCreateBoxInfo() override { return info; }
    std::optional<std::string> getTipText() override { return tip; }
};

struct ListDouble : engine::Node, GameBoxListScreen {
    explicit ListDouble(int page) : page(page) { setName("GameBoxListDouble"); }
    int page;
};

// The private-table game list and the records dialog, under their module names; every rule
// layer made is kept in `made` (by game id, in order).
class GameBoxModules {
public:
    void install(ModuleRegistry& modules, std::vector<int64_t> valid = {230, 225}, std::vector<int64_t> invalid = {})
    {
        auto list = std::make_shared<GameBoxGameList>(GameBoxGameList{std::move(valid), std::move(invalid)});
        modules.addModule<GameBoxGameList>(std::string(kGameBoxGameList), [list] { return list; });
        modules.addScreen<GameBoxListScreen>("hall.uibehave_3.ui.GameBoxListLayer",
                                             [](int page) { return std::make_shared<ListDouble>(page); });
    }
    void addRuleLayer(ModuleRegistry& modules, int64_t gameId, std::function<void(RuleLayerDouble&)> adjust = {})
    {
        modules.addScreen<GameBoxRuleLayerScreen>("rules.uibehave_3.GameBoxRuleLayer" + std::to_string(gameId),
                                                  [this, gameId, adjust] {
                                                      auto layer = std::make_shared<RuleLayerDouble>();
                                                      layer->setName("rule_" + std::to_string(gameId));
                                                      if (adjust)
                                                          adjust(*layer);
                                                      made.emplace_back(gameId, layer);
                                                      return layer;
                                                  });
    }
    std::vector<std::pair<int64_t, std::shared_ptr<RuleLayerDouble>>> made;
};

} // namespace hall::testing::gamebox
