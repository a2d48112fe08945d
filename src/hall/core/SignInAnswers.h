// The sign-in answers as records: the state answer as the store keeps it, the sign-in answer,
// and the tiles of "signin/signin.json".
#pragma once

#include <optional>

#include "hall/common/SignInRecords.h"

namespace hall {

class WebAnswer;

namespace SignInAnswers {

std::optional<SignInDoAnswer> signInOf(const WebAnswer& answer);
SignInConfig config();

} // namespace SignInAnswers
} // namespace hall
