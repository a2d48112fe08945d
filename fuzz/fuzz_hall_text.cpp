// layer: hall
// Feeds the hall's text helpers arbitrary bytes: none may crash, and encoding then decoding
// must give the input back.
#include "hall/common/TextUtil.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    using namespace hall::TextUtil;
    if (decodeUrl(encodeUrl(text)) != text)
        std::abort();
    parseKeyValueString(text);
    decodeUrl(text);
    encodeQueryValue(text);
    getShortName(text, size % 20, static_cast<int>(size % 7) - 2);
    StringSplit(text, size > 0 ? text.substr(0, size % 3) : std::string(","), size % 2 == 0, size % 3 == 0);
    parseLimitRechargeSwitch(text);
    isGameTreeHide(text, text.substr(0, size / 2));
    int64_t amount = 0;
    for (size_t i = 0; i < size && i < 8; ++i)
        amount = (amount << 8) | data[i];
    wealthConvertion(amount);
    resolveNumber(amount);
    return 0;
}
