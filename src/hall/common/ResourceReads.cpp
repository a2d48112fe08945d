/*
 * Loads JSON and XML resources through the engine's file lookup, turning a failure into a log line
 * and an empty value. Both readers resolve the name first, so the log shows the full path once it
 * is known and the requested name otherwise.
 */
#include "hall/common/ResourceReads.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <optional>
#include <string>

#include "engine/base/JsonText.h"
#include "engine/platform/FileUtils.h"
#include "hall/common/HallLog.h"

namespace hall {

nlohmann::json readResourceJson(std::string_view path)
{
    const auto& files = engine::FileUtils::instance();
    const std::string full = files.fullPathForFilename(path);
    const std::string shown = full.empty() ? std::string(path) : full;
    const auto data = full.empty() ? std::nullopt : files.getStringFromFile(full);
    // An empty file is caught before the parser and logged like a missing one.
    if (!data || data->empty()) {
        hallLog(shown + " open field");
        return nlohmann::json::object();
    }
    std::string why;
    nlohmann::json decoded = engine::parseJsonText(*data, &why);
    // Bad text comes back as a discarded value, with the reason in `why`; it must not reach
    // callers, who expect something readable.
    if (decoded.is_discarded()) {
        hallWarn(shown + " is " + why + "; ignored");
        return nlohmann::json::object();
    }
    // Any valid JSON passes, so a file holding an array or a number returns just that; check the
    // kind before using keys.
    return decoded;
}

std::unique_ptr<pugi::xml_document> loadResourceXml(std::string_view path)
{
    auto doc = std::make_unique<pugi::xml_document>();
    const std::string full = engine::FileUtils::instance().fullPathForFilename(path);
    if (full.empty()) {
        hallWarn("xml load err: " + std::string(path));
        return doc;
    }
    const pugi::xml_parse_result result = doc->load_file(full.c_str());
    if (!result) {
        hallWarn("xml load err: " + full + ": " + result.description());
        // pugixml keeps the nodes parsed before an error; the reset drops them so that callers
        // don't see half a document.
        doc->reset();
    }
    return doc;
}

} // namespace hall
