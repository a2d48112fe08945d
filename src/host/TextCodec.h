// Conversion between the app's UTF-8 text and the GB2312 bytes of table messages and replay files.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Decodes GBK (a superset of GB2312) to UTF-8; an invalid or cut-off byte sequence becomes U+FFFD.
std::string gbkToUtf8(std::string_view bytes);

// Encodes UTF-8 to GBK; a character GBK lacks, or a broken UTF-8 sequence, becomes '?'.
std::string utf8ToGbk(std::string_view text);

} // namespace host
