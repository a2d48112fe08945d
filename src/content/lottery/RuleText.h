// The wheels' rule texts (lottery.rule for the daily wheel, lottery.collection_rule for the
// collection wheel), read from their text files in res/lottery when first asked for. A missing
// file gives an empty text and one log line.
#pragma once

#include "hall/common/HallScreens.h"

namespace hall {
class ModuleRegistry;
}

namespace content {

class RuleText {
public:
    static void registerAll(hall::ModuleRegistry& registry);
};

} // namespace content
