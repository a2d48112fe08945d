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

} // namespace hall
