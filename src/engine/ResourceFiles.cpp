/*
 * Finds and reads files by path and provides a writable folder under the system's temporary one.
 * Failures come back as empty results and not as exceptions from the file system calls.
 */
#include "engine/ResourceFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::string ResourceFiles::fullPath(const std::string& name)
{
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec) ? name : std::string();
}

std::string ResourceFiles::readText(const std::string& name)
{
    std::string full = fullPath(name);
    // A missing file and an empty one look the same to the caller.
    if (full.empty())
        return {};
    std::ifstream in(full, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<uint8_t> ResourceFiles::readHead(const std::string& full, size_t count)
{
    std::vector<uint8_t> out(count);
    std::ifstream in(full, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    // Cut to what was really read: asking 16 bytes of a 10-byte file returns 10, and a file that
    // cannot be opened returns none.
    out.resize(static_cast<size_t>(in.gcount()));
    return out;
}

} // namespace engine

namespace engine {

std::string ResourceFiles::writablePath()
{
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec) / "trelmoor-writable";
    std::filesystem::create_directories(dir, ec);
    return dir.string() + "/";
}

} // namespace engine
