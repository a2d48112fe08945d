/*
 * Gives RawJson value semantics over a heap-held nlohmann::json: a copy duplicates the JSON
 * itself. The constructors and destructor are defined here because they need the complete type,
 * which the header only forward declares.
 */
#include "hall/common/RawJson.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace hall {

RawJson::RawJson()
    : m_value(std::make_unique<nlohmann::json>())
{
}

RawJson::RawJson(const nlohmann::json& value)
    : m_value(std::make_unique<nlohmann::json>(value))
{
}

RawJson::RawJson(const RawJson& other)
    : RawJson(*other)
{
}

RawJson& RawJson::operator=(const RawJson& other)
{
    *m_value = *other;
    return *this;
}

// A moved-from value stays usable: callers never meet an empty pointer.
RawJson::RawJson(RawJson&& other)
    : m_value(std::make_unique<nlohmann::json>(std::move(*other.m_value)))
{
}

RawJson& RawJson::operator=(RawJson&& other) noexcept
{
    // Swapping leaves the other side this object's old value, so neither pointer becomes null.
    std::swap(m_value, other.m_value);
    return *this;
}

RawJson::~RawJson() = default;

} // namespace hall
