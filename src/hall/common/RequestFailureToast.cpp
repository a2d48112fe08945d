/*
 * Turns a failed web answer into one toast, leaving the choice between its message and the
 * fallback to messageOr.
 */
#include "hall/common/RequestFailureToast.h"

#include "hall/common/WebAnswer.h"
#include "hall/common/ToastService.h"

namespace hall {

void toastRequestFailure(const WebAnswer& answer, std::string_view fallback)
{
    showToast(answer.messageOr(fallback));
}

} // namespace hall
