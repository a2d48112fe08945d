// Hall UI event ids, each declared once with the values it carries.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/AccountRecords.h"
#include "hall/common/AchievementRecords.h"
#include "hall/common/AuctionRecords.h"
#include "hall/common/BoxRecords.h"
#include "hall/common/ContactRecords.h"
#include "hall/common/HallEntryRecords.h"
#include "hall/common/MonthCardRecords.h"
#include "hall/common/PrizeRecords.h"
#include "hall/common/QuestRecords.h"
#include "hall/common/RankRecords.h"
#include "hall/common/UpdateInfo.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallEvent.h"
#include "hall/mgrs/PayMessage.h"
#include "host/GameAppInfo.h"
#include "host/GameBoxInfo.h"
#include "host/HostRecord.h"
#include "host/HostValue.h"
#include "host/MatchInstance.h"
#include "host/RoomInfo.h"
#include "host/RoomUser.h"

namespace hall::HallEventType {

using Json = nlohmann::json;
// Host records passed on as the host delivered them.
using RoomInfoPtr = std::shared_ptr<host::RoomInfo>;
using GameAppPtr = std::shared_ptr<host::GameAppInfo>;
using GameBoxPtr = std::shared_ptr<host::GameBoxInfo>;
using MatchInstancePtr = std::shared_ptr<host::MatchInstance>;
using RoomUserPtr = std::shared_ptr<host::RoomUser>;
// The users a contact search found, read from the host's list of records.
using FoundUsers = std::vector<FoundUser>;

#define HALL_EVENT(constant, number, ...) inline constexpr HallEvent<number __VA_OPT__(, ) __VA_ARGS__> constant{};
#include "hall/mgrs/HallEventList.h"
#undef HALL_EVENT

struct Entry {
    std::string_view name;
    int id;
};

// Every id with its name, in table order.
std::span<const Entry> all();

} // namespace hall::HallEventType
