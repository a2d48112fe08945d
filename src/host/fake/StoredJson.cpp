/*
 * Reads a stored file up to the size cap and parses it, with both steps sharing `why`.
 */
#include "host/fake/StoredJson.h"

#include "engine/base/JsonText.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

namespace host {

std::optional<nlohmann::json> readStoredJson(const std::string& path, std::string& why)
{
    auto text = engine::FileUtils::instance().readFileUpTo(path, kMaxStoredJsonBytes, &why);
    if (!text)
        return std::nullopt;
    auto json = engine::parseJsonText(*text, &why);
    // The parser reports failure as a discarded value, which must not reach a caller as JSON.
    if (json.is_discarded())
        return std::nullopt;
    return json;
}

} // namespace host
