// How the hall finds and reads its resource files: through a list of search roots, the
// downloaded copies' root first and the packaged resources after it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hall {

class ResourceFiles {
public:
    static void setSearchRoots(std::vector<std::string> roots);
    static const std::vector<std::string>& searchRoots();

    // The full path of the first root holding the file; none when no root has it.
    static std::optional<std::string> fullPath(std::string_view path);
    // The file's bytes; none when it is missing or unreadable.
    static std::optional<std::string> readText(std::string_view path);
    static bool exists(std::string_view path) { return fullPath(path).has_value(); }
};

} // namespace hall
