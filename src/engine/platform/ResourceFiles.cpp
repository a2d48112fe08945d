/*
 * Forwards resource lookups and text reads to the shared FileUtils instance and keeps no state;
 * readHead opens its file directly, so it bypasses the search paths.
 */
#include "engine/platform/ResourceFiles.h"

#include "engine/platform/FileUtils.h"

#include <fstream>

namespace engine {

std::string ResourceFiles::fullPath(const std::string& name)
{
    return FileUtils::instance().fullPathForFilename(name);
}

std::string ResourceFiles::readText(const std::string& name)
{
    return FileUtils::instance().getStringFromFile(name).value_or(std::string());
}

std::string ResourceFiles::writablePath()
{
    return FileUtils::instance().getWritablePath();
}

std::vector<uint8_t> ResourceFiles::readHead(const std::string& full, size_t count)
{
    std::vector<uint8_t> out(count);
    std::ifstream in(full, std::ios::binary);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    // gcount is 0 after a failed open and short at end of file, so the result holds just the bytes
    // read.
    out.resize(static_cast<size_t>(in.gcount()));
    return out;
}

} // namespace engine
