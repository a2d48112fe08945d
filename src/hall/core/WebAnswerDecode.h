// Reading a web answer's envelope and its payload as a record at once; for the units where
// answers arrive (the routes, and tests that stand in for them).
#pragma once

#include <nlohmann/json.hpp>

#include "hall/common/WebRecordDecode.h"
#include "hall/common/WebAnswer.h"

namespace hall {

// The payload's fields that are missing or of another kind keep the record's defaults.
template <WebRecordType Record>
WebAnswerOf<Record> decodeWebAnswer(bool arrived, const nlohmann::json& data)
{
    WebAnswerOf<Record> answer{WebAnswer::decode(arrived, data), {}};
    if (arrived)
        decodeWebRecord(data, answer.record);
    return answer;
}

} // namespace hall
