/*
 * Registers one factory for each rule text, and each factory reads its file through load when it
 * runs.
 */
#include "content/lottery/RuleText.h"

#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "hall/common/HallLog.h"
#include "hall/common/ModuleRegistry.h"

namespace content {

namespace {

struct Rule {
    const char* module;
    const char* file;
};

constexpr Rule kRules[] = {{"lottery.rule", "lottery/rule.txt"}, {"lottery.collection_rule", "lottery/collection_rule.txt"}};

std::shared_ptr<hall::LotteryRuleModule> load(const char* file)
{
    // The module is returned even when its file is missing, so the caller gets an empty text and
    // not a null pointer.
    auto rule = std::make_shared<hall::LotteryRuleModule>();
    if (auto text = engine::FileUtils::instance().getStringFromFile(file)) {
        rule->info = std::move(*text);
        // Trailing line ends are cut: "abc\r\n" becomes "abc". The empty check comes first because
        // back() needs a character.
        while (!rule->info.empty() && (rule->info.back() == '\n' || rule->info.back() == '\r'))
            rule->info.pop_back();
    }
    else
        hall::hallWarn(std::string("lottery rule text ") + file + " is missing");
    return rule;
}

} // namespace

void RuleText::registerAll(hall::ModuleRegistry& registry)
{
    for (const Rule& rule : kRules)
        registry.addModule<hall::LotteryRuleModule>(rule.module, [file = rule.file] { return load(file); });
}

} // namespace content
