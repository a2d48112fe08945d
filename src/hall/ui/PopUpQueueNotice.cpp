#include "hall/ui/PopUpQueueNotice.h"

namespace hall {

void popUpScreenLeft(const std::string& /*name*/) {}

} // namespace hall

namespace hall {

void popUpQueueStart() {}
void popUpQueueClear() {}
void loadPaymentPlugins() {}

} // namespace hall
