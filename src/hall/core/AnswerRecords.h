// Web answers that reach a screen whole (its own request's callback) read into their records
// for screens that include no JSON header. The records it reads are instantiated in
// AnswerRecords.cpp, the one unit that reads their JSON; add a record there to read it here.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "hall/common/WebAnswer.h"

namespace hall {

template <class Record>
WebAnswerOf<Record> answerRecord(bool arrived, const nlohmann::json& data);

} // namespace hall
