// A JSON value held by pointer, so a header that keeps one needs only the forward declaration.
// For answers kept whole that no screen shows yet; what a screen shows gets a typed record.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace hall {

class RawJson {
public:
    RawJson(); // null
    RawJson(const nlohmann::json& value);
    RawJson(const RawJson& other);
    RawJson& operator=(const RawJson& other);
    RawJson(RawJson&& other);
    RawJson& operator=(RawJson&& other) noexcept;
    ~RawJson();

    nlohmann::json& operator*() { return *m_value; }
    const nlohmann::json& operator*() const { return *m_value; }
    nlohmann::json* operator->() { return m_value.get(); }
    const nlohmann::json* operator->() const { return m_value.get(); }

private:
    std::unique_ptr<nlohmann::json> m_value;
};

} // namespace hall
