// One web answer as the hub carries it: the envelope is read once, where the answer arrives,
// so listeners never re-read IsSuccess and Message from the JSON.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace hall {

class WebAnswer {
public:
    WebAnswer() = default;
    // `arrived` is the catalogue's ok (a 200-206 answer came back); `data` the answer's JSON.
    static WebAnswer decode(bool arrived, const nlohmann::json& data);
    // The same envelope over what the operation broadcasts instead (a sorted copy, say).
    WebAnswer withPayload(nlohmann::json payload) const;

    // A 200-206 answer came back.
    bool arrived = false;
    // It arrived as an object whose IsSuccess is the boolean true.
    bool isSuccess = false;
    // The envelope's Message, when it is text.
    std::optional<std::string> message;
    // What a failed answer shows: its Message when that is present and not empty, else the
    // screen's own text.
    std::string messageOr(std::string_view fallback) const
    {
        return message && !message->empty() ? *message : std::string(fallback);
    }
    // The answer itself (null when nothing usable arrived).
    const nlohmann::json& payload() const;
    // Some JSON came with it (payload() is not null).
    bool hasPayload() const;

private:
    std::shared_ptr<const nlohmann::json> m_payload;
};

// A web answer whose payload was decoded into a record where it arrived (decodeWebAnswer in
// hall/common/WebRecordDecode.h); listeners read the record, never the JSON.
template <class Record>
struct WebAnswerOf : WebAnswer {
    Record record;
};

} // namespace hall
