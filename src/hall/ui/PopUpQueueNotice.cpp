#include "hall/ui/PopUpQueueNotice.h"

namespace hall {

void popUpScreenLeft(const std::string& /*name*/) {}

} // namespace hall
