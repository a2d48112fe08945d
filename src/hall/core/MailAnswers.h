// The mail answers as records, read once where they reach a screen.
#pragma once

#include <optional>
#include <vector>

#include "hall/common/MailRecords.h"

namespace hall {

class WebAnswer;

namespace MailAnswers {

// The mails of a list answer; none for an answer that did not arrive or is no list. An Id sent
// as a number reads as its decimal text.
std::optional<std::vector<MailRecord>> mailsOf(const WebAnswer& answer);
// A receive-all's answer; none when nothing arrived or it is empty.
std::optional<MailReceiveAllAnswer> receiveAllOf(const WebAnswer& answer);

} // namespace MailAnswers
} // namespace hall
