/*
 * Resolves resource names to files on disk and reads them whole. One root list serves the whole
 * process; it is walked in order on each lookup and no result is cached, so new roots take effect
 * at the next call. readText goes through fullPath, so both agree on which copy is used.
 */
#include "hall/common/ResourceFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hall {

namespace {
// A function-local static, so the list exists at its first use, even during another file's static
// initialisation.
std::vector<std::string>& roots()
{
    static std::vector<std::string> list;
    return list;
}

std::string joined(const std::string& root, std::string_view path)
{
    if (root.empty())
        return std::string(path);
    // Roots "res" and "res/" both turn "a.png" into "res/a.png".
    if (root.back() == '/')
        return root + std::string(path);
    return root + "/" + std::string(path);
}
} // namespace

void ResourceFiles::setSearchRoots(std::vector<std::string> list)
{
    roots() = std::move(list);
}

const std::vector<std::string>& ResourceFiles::searchRoots()
{
    return roots();
}

std::optional<std::string> ResourceFiles::fullPath(std::string_view path)
{
    if (path.empty())
        return std::nullopt;
    // With an error code, a path that cannot be inspected counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::path(path).is_absolute())
        return std::filesystem::is_regular_file(path, ec) ? std::optional(std::string(path))
                                                          : std::nullopt;
    for (const auto& root : roots()) {
        std::string candidate = joined(root, path);
        // A directory of the same name in an earlier root does not end the search.
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceFiles::readText(std::string_view path)
{
    auto full = fullPath(path);
    if (!full)
        return std::nullopt;
    std::ifstream in(*full, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    // An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
    return data.str();
}

} // namespace hall
