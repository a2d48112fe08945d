#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A PNG image: its size from the header, and its RGBA pixels (rows top-down) when decoded.
class Image {
public:
    enum class Detail { HeaderOnly, Pixels };

    // Null for bytes that are not a readable PNG; never throws.
    static std::optional<Image> fromPng(std::span<const uint8_t> bytes, Detail detail = Detail::HeaderOnly);
    static Image fromPixels(int width, int height, std::vector<uint8_t> rgba);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasPixels() const { return !m_rgba.empty(); }
    const std::vector<uint8_t>& rgba() const { return m_rgba; }

    // Writes the image as PNG, without the alpha channel when `withAlpha` is false.
    bool savePng(const std::string& path, bool withAlpha = true) const;

private:
    static std::optional<Image> headerOnly(std::span<const uint8_t> bytes);

    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_rgba;
};

} // namespace engine
