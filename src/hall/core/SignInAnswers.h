// The sign-in record and answers as records: read from the store's shared record (which also
// holds the long sign-in page's own data, kept as it is), written back after a sign-in, the
// sign-in answer, and the tiles of "signin/signin.json".
#pragma once

#include <optional>

#include "hall/common/SignInRecords.h"

namespace hall {

class RawJson;
class WebAnswer;

namespace SignInAnswers {

// Empty: null, or an object without any field (the long sign-in's "ex" alone counts as data).
bool isEmpty(const RawJson& stored);
SignInRecord read(const RawJson& stored);
// Writes the dates and counts into the stored record, leaving its other fields as they are.
void write(RawJson& stored, const SignInRecord& record);
std::optional<SignInDoAnswer> signInOf(const WebAnswer& answer);
SignInConfig config();

} // namespace SignInAnswers
} // namespace hall
