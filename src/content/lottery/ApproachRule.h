// The wheels' ways to earn more draws (lottery.approach_rule_<id>): each is one action, run when
// the player presses its row's go button. 1 starts a quick game of game 225; 2 binds the
// player's phone, or says it is bound already.
#pragma once

#include <functional>

#include "hall/common/HallScreens.h"

namespace hall {
class ModuleRegistry;
}

namespace content {

class ApproachRule : public hall::LotteryApproachModule {
public:
    static constexpr const char* kPrefix = "lottery.approach_rule_";
    static constexpr const char* kQuickGameUrl = "tmgame://goto_game?gameid=225";

    explicit ApproachRule(std::function<void()> action);
    void approachTo() override;

    static void registerAll(hall::ModuleRegistry& registry);

private:
    std::function<void()> m_action;
};

} // namespace content
