#pragma once
#include <cstdint>

namespace engine {

// How a drawn pixel mixes with what is below it (source and destination factors).
struct BlendFunc {
    enum Factor : uint32_t {
        ZERO = 0,
        ONE = 1,
        SRC_ALPHA = 0x0302,
        ONE_MINUS_SRC_ALPHA = 0x0303,
        DST_ALPHA = 0x0304,
        ONE_MINUS_DST_ALPHA = 0x0305,
        DST_COLOR = 0x0306,
    };
    uint32_t src = ONE;
    uint32_t dst = ONE_MINUS_SRC_ALPHA;

    static constexpr BlendFunc alphaPremultiplied() { return {ONE, ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {ONE, ONE}; }
    static constexpr BlendFunc disable() { return {ONE, ZERO}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

} // namespace engine
