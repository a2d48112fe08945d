// Records read from JSON that a unit is handed whole (a hall file's table, an entry of it) for
// units that include no JSON header. Each record type it reads is instantiated in
// JsonRecords.cpp, the one unit that reads their JSON: add a type there to read it here.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hall {

// Fields that are missing or of another kind keep the record's defaults, and anything but an
// object gives a record of defaults.
template <class Record>
Record recordOf(const nlohmann::json& value);
// An array's elements, each in its place; empty for anything but an array.
template <class Record>
std::vector<Record> recordsOf(const nlohmann::json& list);
// An object's members that are texts or integers, as texts by key; empty for anything else.
std::map<std::string, std::string> textMembers(const nlohmann::json& value);

} // namespace hall
