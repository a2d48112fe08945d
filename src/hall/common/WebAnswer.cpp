/*
 * Reads the envelope of a web answer once and keeps the JSON beside it as shared, immutable data.
 * Copies of an answer therefore share one payload, and withPayload replaces it only in its own
 * copy.
 */
#include "hall/common/WebAnswer.h"

#include <nlohmann/json.hpp>

namespace hall {

WebAnswer WebAnswer::decode(bool arrived, const nlohmann::json& data)
{
    WebAnswer answer;
    answer.arrived = arrived;
    if (arrived && data.is_object()) {
        if (auto it = data.find("IsSuccess"); it != data.end() && it->is_boolean())
            answer.isSuccess = it->get<bool>();
        if (auto it = data.find("Message"); it != data.end() && it->is_string())
            answer.message = it->get<std::string>();
    }
    // Kept even when nothing arrived or the data is no object, so hasPayload() can be true while
    // isSuccess is false.
    answer.m_payload = std::make_shared<const nlohmann::json>(data);
    return answer;
}

WebAnswer WebAnswer::withPayload(nlohmann::json payload) const
{
    WebAnswer answer = *this;
    answer.m_payload = std::make_shared<const nlohmann::json>(std::move(payload));
    return answer;
}

const nlohmann::json& WebAnswer::payload() const
{
    static const nlohmann::json kNothing;
    return m_payload ? *m_payload : kNothing;
}

bool WebAnswer::hasPayload() const { return !payload().is_null(); }

} // namespace hall
