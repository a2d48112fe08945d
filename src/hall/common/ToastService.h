// The toast's show service, for folders below the screens: the toast screen provides it under
// "ui.ToastLayer" (a module made once), so the managers and the web answers show a notice
// without knowing the screen. Without that module a notice is dropped after one log line.
#pragma once

#include <functional>
#include <string_view>

namespace hall {

struct ToastService {
    std::function<void(std::string_view text, double seconds)> show;
};

// Shows a short notice for `seconds` after it has slid in.
void showToast(std::string_view text, double seconds = 3);

} // namespace hall
