// The MD5 digest of a text as 32 lower-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string MD5String(std::string_view text);

} // namespace host
