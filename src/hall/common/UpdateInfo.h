// The update service's answer (the configured update address), as a record.
#pragma once

#include <string>

#include "hall/common/WebRecord.h"

namespace hall {

struct UpdateInfo {
    std::string version; // not empty: a newer app exists
    std::string path;    // its download address

    bool operator==(const UpdateInfo&) const = default;

    static constexpr auto fields()
    {
        return std::tuple{webField("version", &UpdateInfo::version), webField("path", &UpdateInfo::path)};
    }
};

} // namespace hall
