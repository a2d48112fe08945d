// The hall's log lines. They go to the engine's log like every layer's, through its one masking
// step, so a secret that reaches a line is blotted out before any sink sees it.
#pragma once

#include <string_view>

#include "engine/base/Log.h"

namespace hall {

// A trace for the developer (shown by a verbose run).
void hallLog(std::string_view line);
// Something missing, refused or failed: a normal run shows it.
void hallWarn(std::string_view line);

// The hall's log function: printf-style, one line through the engine's log, under two names.
inline constexpr auto& hallPrint = engine::logFormat;
inline constexpr auto& releasePrint = engine::logFormat;

} // namespace hall
