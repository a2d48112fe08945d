/*
 * Turns a table of ids and plain functions into registered modules. registerAll adds one factory
 * for each row, and the ApproachRule it builds carries the row's function until approachTo runs
 * it.
 */
#include "content/lottery/ApproachRule.h"

#include <memory>
#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"

namespace content {

namespace {

void quickGame() { hall::theTmClientLogic().processAppUrl(ApproachRule::kQuickGameUrl); }

void bindPhone()
{
    if (host::theMyself().IsBindMobile()) {
        host::MessageBoxLayer::show(std::string(hall::ClientString::STRING_BINDED), host::MSGBOX_TYPE_OK);
        return;
    }
    auto dialog = hall::nodeOf(hall::requireHall<hall::BindMobileScreen>("ui.BindMobileLayer"));
    auto scene = engine::Director::instance().getRunningScene();
    // With no dialog or no running scene the press does nothing.
    if (dialog && scene)
        scene->addChild(dialog);
}

struct Approach {
    const char* id;
    void (*action)();
};

// The id completes the module name: "2" is registered as lottery.approach_rule_2.
constexpr Approach kApproaches[] = {{"1", &quickGame}, {"2", &bindPhone}};

} // namespace

ApproachRule::ApproachRule(std::function<void()> action) : m_action(std::move(action)) {}

void ApproachRule::approachTo()
{
    // Calling an empty std::function would throw, so a rule without an action does nothing.
    if (m_action)
        m_action();
}

void ApproachRule::registerAll(hall::ModuleRegistry& registry)
{
    // The function pointer is copied into the factory, which therefore does not depend on the loop
    // variable.
    for (const Approach& approach : kApproaches)
        registry.addModule<hall::LotteryApproachModule>(std::string(kPrefix) + approach.id, [action = approach.action] {
            return std::make_shared<ApproachRule>(action);
        });
}

} // namespace content
