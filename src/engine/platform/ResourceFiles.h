#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What the image, sheet and layout readers need of the file utilities, in one place.
class ResourceFiles {
public:
    // The full path of a resource through the search paths; "" when it is missing.
    static std::string fullPath(const std::string& name);
    static bool exists(const std::string& name) { return !fullPath(name).empty(); }
    // The whole file as text; "" when it is missing.
    static std::string readText(const std::string& name);
    // The folder the app may write in, ending in "/".
    static std::string writablePath();
    // The first `count` bytes of a file (fewer when it is shorter; none when missing).
    static std::vector<uint8_t> readHead(const std::string& fullPath, size_t count);
};

} // namespace engine
