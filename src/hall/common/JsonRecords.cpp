/*
 * Turns JSON into typed records through the web record decoder, and into a plain text map without
 * it. The templates' bodies are visible only here, so other units link against the instantiations
 * at the end.
 */
#include "hall/common/JsonRecords.h"

#include "hall/common/HallEntryRecords.h"
#include "hall/common/WebRecordDecode.h"

namespace hall {

template <class Record>
Record recordOf(const nlohmann::json& value)
{
    Record record{};
    decodeWebRecord(value, record);
    return record;
}

template <class Record>
std::vector<Record> recordsOf(const nlohmann::json& list)
{
    return decodeWebRecords<Record>(list);
}

std::map<std::string, std::string> textMembers(const nlohmann::json& value)
{
    std::map<std::string, std::string> texts;
    if (!value.is_object())
        return texts;
    // {"a": "x", "b": 5, "c": 1.5, "d": true} gives a = "x" and b = "5"; the fraction and the
    // boolean are dropped.
    for (const auto& [key, member] : value.items()) {
        if (member.is_string())
            texts[key] = member.get<std::string>();
        else if (member.is_number_integer())
            texts[key] = std::to_string(member.get<int64_t>());
    }
    return texts;
}

template Advert recordOf(const nlohmann::json&);
template std::vector<Advert> recordsOf(const nlohmann::json&);
template ActivityEntry recordOf(const nlohmann::json&);
template std::vector<ActivityEntry> recordsOf(const nlohmann::json&);
// This type and the next have no list form, so recordsOf for them would not link.
template ExtraActivity recordOf(const nlohmann::json&);
template FirstRechargeProduct recordOf(const nlohmann::json&);

} // namespace hall
