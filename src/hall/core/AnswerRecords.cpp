/*
 * Hands a web answer's JSON to decodeWebAnswer and instantiates the template here for the record
 * types that other units may link.
 */
#include "hall/core/AnswerRecords.h"

#include "hall/common/AccountRecords.h"
#include "hall/core/WebAnswerDecode.h"

namespace hall {

template <class Record>
WebAnswerOf<Record> answerRecord(bool arrived, const nlohmann::json& data)
{
    return decodeWebAnswer<Record>(arrived, data);
}

template WebAnswerOf<SmsCodeAnswer> answerRecord(bool, const nlohmann::json&);

} // namespace hall
