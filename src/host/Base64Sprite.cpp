/*
 * Turns Base64 text into a sprite: the text is cleaned and decoded, the bytes are read as a PNG,
 * and the pixels go into a new texture. Text that does not decode, or bytes that are no PNG, end
 * it early with null.
 */
#include "host/Base64Sprite.h"

#include "engine/render/Image.h"
#include "engine/nodes/Texture2D.h"

#include <atomic>
#include <openssl/evp.h>
#include <string>

namespace host {

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text)
{
    if (size_t comma = text.find(','); text.starts_with("data:") && comma != std::string_view::npos)
        text.remove_prefix(comma + 1);
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            clean += c;
    // White space is already gone, so only symbols and padding count here; text without its
    // padding is refused.
    if (clean.empty() || clean.size() % 4 != 0)
        return std::nullopt;
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts the padding as bytes.
    size_t padding = clean.ends_with("==") ? 2 : clean.ends_with("=") ? 1 : 0;
    // For example "QUI=" decodes to 3 bytes, less 1 for padding, leaving the two bytes "AB".
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::shared_ptr<engine::Sprite> createSpriteFromBase64(std::string_view text)
{
    auto bytes = decodeBase64(text);
    if (!bytes)
        return nullptr;
    auto image = engine::Image::fromPng(*bytes, engine::Image::Detail::Pixels);
    if (!image)
        return nullptr;
    // Gives each texture its own name, even when the same text comes twice.
    static std::atomic<unsigned> serial{0};
    auto texture = std::make_shared<engine::Texture2D>("base64:" + std::to_string(++serial), std::move(*image));
    return engine::Sprite::createWithTexture(texture);
}

} // namespace host
