// How a dialog shows a failed web request: the answer's own Message when it has one, else the
// dialog's text for the failure.
#pragma once

#include <string_view>

namespace hall {

class WebAnswer;

void toastRequestFailure(const WebAnswer& answer, std::string_view fallback);

} // namespace hall
