#pragma once

namespace engine {

// Summing 1/60 s frames in floating point lands a hair below exact multiples; times this close
// to a due time count as reached.
inline constexpr double kTimeEpsilon = 1e-7;

} // namespace engine
