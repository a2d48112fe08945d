#pragma once
#include <string>
#include <string_view>

namespace engine {

// Replaces every occurrence of `from` in `text` by `to`, left to right; text that `to` brings
// in is not searched again. An empty `from` changes nothing.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

} // namespace engine
