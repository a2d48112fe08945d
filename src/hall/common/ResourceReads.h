// Reading the hall's JSON and XML resources by name: a missing or broken file gives an empty
// value after a log line, never an error, so that a screen reading it shows its defaults.
#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace pugi {
class xml_document;
}

namespace hall {

// The file's JSON, or an empty object when it is missing, empty or not JSON.
nlohmann::json readResourceJson(std::string_view path);
// The file's XML, or an empty document when it is missing or not XML.
std::unique_ptr<pugi::xml_document> loadResourceXml(std::string_view path);

} // namespace hall
