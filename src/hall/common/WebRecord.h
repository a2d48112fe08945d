// Typed records of the web answers that screens show. A record is a plain struct that names its
// fields once, each with the answer's JSON key:
//
//     struct BoxPlayer {
//         std::string Nickname;
//         static constexpr auto fields() { return std::tuple{webField("Nickname", &BoxPlayer::Nickname)}; }
//     };
//
// The answer is decoded into it once, where it arrives (hall/common/WebRecordDecode.h), so no
// header that carries records needs the JSON library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace hall {

template <class Record, class Value>
struct WebField {
    const char* key;
    Value Record::*member;
};

template <class Record, class Value>
constexpr WebField<Record, Value> webField(const char* key, Value Record::*member)
{
    return {key, member};
}

// A number that some answers write as its decimal text ("12"); unset for anything else, a
// text with other characters included.
struct WebInteger {
    std::optional<int64_t> value;

    int64_t orElse(int64_t fallback = 0) const { return value.value_or(fallback); }
};

// A text that some answers write as a number or another value: such a value reads as its JSON
// text (12 as "12"); null or missing reads as empty.
struct WebText {
    std::string value;
};

} // namespace hall
