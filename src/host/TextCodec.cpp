#include "host/TextCodec.h"

#include <cerrno>
#include <iconv.h>

namespace host {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// One iconv descriptor per conversion call; RAII so every path closes it.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns errno of the stop (0 when all input was used).
    int convert(const char*& in, size_t& inLeft, std::string& out)
    {
        char buffer[256];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t cd_;
};

size_t utf8SequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The bytes of the one character iconv stopped at: its lead byte and the continuation bytes that follow.
size_t badCharacterLength(const char* in, size_t left)
{
    size_t expected = utf8SequenceLength(static_cast<unsigned char>(in[0]));
    size_t n = 1;
    while (n < expected && n < left && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

} // namespace

std::string gbkToUtf8(std::string_view bytes)
{
    std::string out;
    Converter conv("UTF-8", "GBK");
    if (!conv.ok())
        return std::string(bytes);
    const char* in = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        int err = conv.convert(in, left, out);
        if (err == 0)
            break;
        out += kReplacement;
        if (err == EINVAL) // a sequence cut off at the end
            break;
        ++in; // skip the one bad byte and go on
        --left;
    }
    return out;
}

std::string utf8ToGbk(std::string_view text)
{
    std::string out;
    Converter conv("GBK", "UTF-8");
    if (!conv.ok())
        return std::string(text);
    const char* in = text.data();
    size_t left = text.size();
    while (left > 0) {
        int err = conv.convert(in, left, out);
        if (err == 0)
            break;
        out += '?';
        size_t skip = err == EINVAL ? left : badCharacterLength(in, left);
        in += skip;
        left -= skip;
    }
    return out;
}

} // namespace host
