/*
 * Substitutes within the caller's string in one forward scan.
 */
#include "engine/base/TextReplace.h"

namespace engine {

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace engine
