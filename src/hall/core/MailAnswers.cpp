/*
 * Turns mail answers into records, with nullopt for one that did not arrive or has the wrong
 * shape. An empty mail list is still an answer and gives an empty vector.
 */
#include "hall/core/MailAnswers.h"

#include "hall/common/WebRecordDecode.h"
#include "hall/common/WebAnswer.h"

namespace hall::MailAnswers {

std::optional<std::vector<MailRecord>> mailsOf(const WebAnswer& answer)
{
    const nlohmann::json& data = answer.payload();
    if (!answer.arrived || !data.is_array())
        return std::nullopt;
    std::vector<MailRecord> mails;
    for (const auto& element : data) {
        MailRecord mail;
        // The result is not checked, so an element that fails to decode still takes its place in
        // the list.
        decodeWebRecord(element, mail);
        if (element.is_object())
            if (auto id = element.find("Id"); id != element.end() && id->is_number_integer())
                mail.Id = id->dump();
        mails.push_back(std::move(mail));
    }
    return mails;
}

std::optional<MailReceiveAllAnswer> receiveAllOf(const WebAnswer& answer)
{
    const nlohmann::json& data = answer.payload();
    MailReceiveAllAnswer out;
    if (!answer.arrived || !data.is_object() || data.empty() || !decodeWebRecord(data, out))
        return std::nullopt;
    return out;
}

} // namespace hall::MailAnswers
