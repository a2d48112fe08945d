/*
 * Reads PNG bytes from memory into an Image and writes an Image's pixels back to a PNG file.
 * Reading checks the signature and header first, then either takes just the size or lets libpng
 * pull the bytes through a callback and decode to RGBA. libpng errors in both directions come back
 * as a long jump to a setjmp point, where the structs are freed and a failure is returned.
 */
#include "engine/render/Image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Cursor over the caller's bytes, which are not copied. libpng keeps a pointer to it, so it must
// outlive the decode.
struct Reader {
    std::span<const uint8_t> bytes;
    size_t offset = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // The offset never passes the size, so the subtraction cannot wrap. png_error does not return,
    // so a short input never reaches the copy.
    if (r->bytes.size() - r->offset < count)
        png_error(png, "truncated");
    std::memcpy(out, r->bytes.data() + r->offset, count);
    r->offset += count;
}

void silentWarning(png_structp, png_const_charp) {}

// Bad input is a result (null), not a message on the console.
[[noreturn]] void quietError(png_structp png, png_const_charp)
{
    // libpng requires an error handler not to return; the jump lands in the setjmp branch of the
    // function that is reading or writing.
    png_longjmp(png, 1);
}

// 2^26 pixels is 8192 x 8192, or 256 MiB once decoded to four bytes each.
constexpr uint64_t maxPixels = uint64_t(1) << 26; // refuse to decode absurd sizes

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

std::optional<Image> Image::headerOnly(std::span<const uint8_t> bytes)
{
    // A PNG starts with an 8-byte signature, a 4-byte chunk length and the 4-byte chunk name, so
    // width sits at byte 16 and height at 20. The caller must have checked for 24 bytes.
    uint32_t w = bigEndian32(bytes.data() + 16);
    uint32_t h = bigEndian32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return std::nullopt;
    Image img;
    img.m_width = static_cast<int>(w);
    img.m_height = static_cast<int>(h);
    return img;
}

std::optional<Image> Image::fromPng(std::span<const uint8_t> bytes, Detail detail)
{
    // The length test comes first because the other two tests, and headerOnly, read within these
    // 24 bytes.
    if (bytes.size() < 24 || png_sig_cmp(bytes.data(), 0, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    if (detail == Detail::HeaderOnly)
        return headerOnly(bytes); // the size is all a headless build needs
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, silentWarning);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    Image img;
    Reader reader{bytes};
    std::vector<png_bytep> rows;
    // Objects with destructors are declared above this point, so a jump back here does not skip
    // their cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &reader, readBytes);
    png_read_info(png, info);
    img.m_width = static_cast<int>(png_get_image_width(png, info));
    img.m_height = static_cast<int>(png_get_image_height(png, info));
    // Checked before the pixel buffer is allocated, since a tiny file can claim a huge size.
    if (static_cast<uint64_t>(img.m_width) * static_cast<uint64_t>(img.m_height) > maxPixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    {
        // Everything becomes 8-bit RGBA.
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // Fills in opaque alpha only where the image has none; transparency that png_set_expand
        // turned into alpha is kept.
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        // Must follow the transforms above, so that libpng's row layout matches the four-byte
        // stride used below.
        png_read_update_info(png, info);
        size_t stride = static_cast<size_t>(img.m_width) * 4;
        img.m_rgba.resize(stride * static_cast<size_t>(img.m_height));
        rows.resize(static_cast<size_t>(img.m_height));
        for (size_t y = 0; y < rows.size(); ++y)
            rows[y] = img.m_rgba.data() + y * stride;
        png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return img;
}

// The buffer should hold width * height * 4 bytes; savePng compares the two before it indexes.
Image Image::fromPixels(int width, int height, std::vector<uint8_t> rgba)
{
    Image img;
    img.m_width = width;
    img.m_height = height;
    img.m_rgba = std::move(rgba);
    return img;
}

bool Image::savePng(const std::string& path, bool withAlpha) const
{
    // Also turns away an image read with HeaderOnly, which has a size but no pixels.
    if (m_width <= 0 || m_height <= 0 || m_rgba.size() != static_cast<size_t>(m_width) * m_height * 4)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, silentWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Handles both failures, as libpng accepts a null png here.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(m_width) * channels);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(m_width), static_cast<png_uint_32>(m_height), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* src = m_rgba.data() + static_cast<size_t>(y) * m_width * 4;
        // Source pixels are always four bytes apart, output ones `channels` apart: without alpha,
        // pixel 2 goes from byte 8 to byte 6.
        for (int x = 0; x < m_width; ++x)
            for (int c = 0; c < channels; ++c)
                row[static_cast<size_t>(x) * channels + c] = src[x * 4 + c];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Flushing here brings out write errors still held in the stdio buffer; the file is closed
    // afterwards by its deleter.
    return std::fflush(file.get()) == 0;
}

} // namespace engine
