#include "hall/common/RequestFailureToast.h"

#include "hall/core/WebAnswer.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

void toastRequestFailure(const WebAnswer& answer, std::string_view fallback)
{
    ToastLayer::show(answer.messageOr(fallback));
}

} // namespace hall
