/*
 * A float width and height pair, usable in constant expressions, that scales uniformly and
 * compares exactly, without tolerance.
 */
#pragma once

namespace engine {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
};

} // namespace engine
