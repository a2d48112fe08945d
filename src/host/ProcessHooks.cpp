/*
 * Runs the hooks the host has set and logs errors through the host. A missing hook or operation is
 * no error: the trace falls back to plain text, and the other two calls answer false or null.
 */
#include "host/ProcessHooks.h"

#include "host/HostRuntime.h"

#include <pugixml.hpp>

namespace host {

std::string ProcessHooks::errorTrace(const std::string& error) const
{
    std::string traced = errorTrace_ ? errorTrace_(error) : "error: " + error;
    host_.log(traced);
    return traced;
}

bool ProcessHooks::debuggerOutput(const std::string& line) const
{
    // Calling an empty std::function throws, so output_ is tested before use.
    if (!output_ || !host_.hasOperation("Process", "debuggerOutput"))
        return false;
    output_(line);
    return true;
}

std::shared_ptr<pugi::xml_document> ProcessHooks::loadXml(const std::string& path) const
{
    if (!host_.hasOperation("Process", "loadXml"))
        return nullptr;
    auto doc = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result = doc->load_file(path.c_str());
    if (!result) {
        host_.log("loadXml: " + path + ": " + result.description());
        return nullptr;
    }
    return doc;
}

} // namespace host
