// The hall's log lines. They go to the engine's log like every layer's, through its one masking
// step, so a secret that reaches a line is blotted out before any sink sees it.
#pragma once

#include <string_view>

namespace hall {

// A trace for the developer (shown by a verbose run).
void hallLog(std::string_view line);
// Something missing, refused or failed: a normal run shows it.
void hallWarn(std::string_view line);

} // namespace hall
