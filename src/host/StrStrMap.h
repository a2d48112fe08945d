// Text pairs handed to analytics and payment calls: map.insert(StrStrMapValue(key, value)).
#pragma once

#include <map>
#include <string>

namespace host {

using StrStrMap = std::map<std::string, std::string>;
using StrStrMapValue = StrStrMap::value_type;

} // namespace host
