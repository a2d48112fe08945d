#pragma once
#include "engine/layout/NodeDesc.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct LayoutParseResult {
    std::shared_ptr<const NodeDesc> root; // null on failure
    std::string error;                    // where and why, when root is null

    explicit operator bool() const { return root != nullptr; }
};

// Reads the project's layout text format (res/LAYOUTS.md) into node descriptions.
// Malformed input gives an error naming the offending node path; it never throws.
class LayoutParser {
public:
    static constexpr int maxDepth = 64;

    static LayoutParseResult parse(std::string_view text);
    // A layout already read as JSON (one built in memory); its nesting is the caller's to bound.
    static LayoutParseResult parseDocument(const nlohmann::json& doc);
};

} // namespace engine
