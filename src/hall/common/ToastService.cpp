/*
 * Passes each notice to the module registered as the toast service, looked up on every call.
 */
#include "hall/common/ToastService.h"

#include "hall/common/ModuleRegistry.h"

namespace hall {

void showToast(std::string_view text, double seconds)
{
    if (auto service = requireHall<ToastService>("ui.ToastLayer"); service && service->show)
        service->show(text, seconds);
}

} // namespace hall
