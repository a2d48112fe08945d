// A private table (game box) of the logged-in user.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <set>
#include <string>

namespace host {

// Plain data record: whoever fills it writes the public fields directly, and the getters hand them
// back unchanged. updateMask goes with the other fields and tells a listener which of them the
// last update touched.
class GameBoxInfo : public HostRecord {
public:
    uint32_t boxCode = 0;
    uint32_t gameId = 0;
    uint32_t roomId = 0;
    int64_t createTime = 0;
    int32_t tableFlag = GameDefine::BOX_TABLE_STATE_WAITING;
    uint32_t userCount = 0;
    uint32_t setupRound = 0;
    std::string settleContent;
    // Holds field ids, not bits, because the ids start at 0 (USER_BOX_FIELD_CREATE_TIME), which no
    // bit test could find.
    std::set<int> updateMask; // USER_BOX_FIELD_* of the last update

    uint32_t GetBoxCode() const { return boxCode; }
    uint32_t GetGameId() const { return gameId; }
    uint32_t GetRoomId() const { return roomId; }
    int64_t GetCreateTime() const { return createTime; }
    int32_t GetTableFlag() const { return tableFlag; }
    uint32_t GetUserCount() const { return userCount; }
    uint32_t GetSetupRound() const { return setupRound; }
    const std::string& GetSettleContent() const { return settleContent; }
    bool HasUpdateMask(int field) const { return updateMask.count(field) > 0; }

    std::string_view recordKind() const override { return "GameBoxInfo"; }
};

} // namespace host
