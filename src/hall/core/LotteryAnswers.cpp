/*
 * Reads the wheels' files and web answers into records through decodeWebRecord. The four answer
 * readers share one template that gives a record or nullopt, while the file readers fall back to
 * defaults or skip entries.
 */
#include "hall/core/LotteryAnswers.h"

#include "hall/common/WebRecordDecode.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"

namespace hall::LotteryAnswers {

namespace {

template <class Record>
std::optional<Record> decoded(const WebAnswer& answer)
{
    Record out;
    // empty() is true for null, {} and [], so these give nullopt before any decoding.
    if (!answer.arrived || answer.payload().empty() || !decodeWebRecord(answer.payload(), out))
        return std::nullopt;
    return out;
}

// A module name part from the file: a whole number or a text.
std::string idText(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    // 7 becomes "7"; a fraction, a boolean or null gives an empty text.
    if (value.is_number_integer())
        return value.dump();
    return {};
}

} // namespace

LotteryConfig config(int lotteryType)
{
    auto& readers = theHallResourceReaders();
    // Any type other than 1 gets the daily wheel's file.
    const nlohmann::json& file = lotteryType == 1 ? readers.getCollectionLotteryJson() : readers.getLotteryJson();
    LotteryConfig out;
    if (file.is_object())
        decodeWebRecord(file, out);
    return out;
}

std::vector<LotteryApproach> approaches()
{
    std::vector<LotteryApproach> out;
    const nlohmann::json& list = theHallResourceReaders().getApproachJson();
    if (!list.is_array())
        return out;
    for (const auto& entry : list) {
        LotteryApproach approach;
        if (!entry.is_object() || !decodeWebRecord(entry, approach))
            continue;
        // Done after decoding, so that an id the file holds as a number still ends up as text.
        if (auto id = entry.find("approachId"); id != entry.end())
            approach.approachId = idText(*id);
        out.push_back(std::move(approach));
    }
    return out;
}

std::optional<LotteryWinnersAnswer> winnersOf(const WebAnswer& answer) { return decoded<LotteryWinnersAnswer>(answer); }
std::optional<LotteryFeeAnswer> feeOf(const WebAnswer& answer) { return decoded<LotteryFeeAnswer>(answer); }
std::optional<LotteryDrawAnswer> drawOf(const WebAnswer& answer) { return decoded<LotteryDrawAnswer>(answer); }
std::optional<LotteryLoginInfo> loginInfoOf(const WebAnswer& answer) { return decoded<LotteryLoginInfo>(answer); }

} // namespace hall::LotteryAnswers
