// The private-table round logs the web API sends (GET /v2/GameBox/RoundLogs), as records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// A seat of the table; its ScoreDiff is the whole table's result.
struct BoxPlayer {
    std::string Nickname;
    int64_t ScoreDiff = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("Nickname", &BoxPlayer::Nickname), webField("ScoreDiff", &BoxPlayer::ScoreDiff)};
    }
};

struct BoxRoundScore {
    int64_t ScoreDiff = 0;

    static constexpr auto fields() { return std::tuple{webField("ScoreDiff", &BoxRoundScore::ScoreDiff)}; }
};

struct BoxRound {
    int64_t CurrentRound = 0;
    int64_t BeginTime = 0;
    std::string GameSaveId; // the replay's key
    std::vector<BoxRoundScore> GameRoundsPlayers;

    static constexpr auto fields()
    {
        return std::tuple{webField("CurrentRound", &BoxRound::CurrentRound),
                          webField("BeginTime", &BoxRound::BeginTime),
                          webField("GameSaveId", &BoxRound::GameSaveId),
                          webField("GameRoundsPlayers", &BoxRound::GameRoundsPlayers)};
    }
};

// One private table's log: its players in seat order and its rounds.
struct BoxRecord {
    int64_t BoxCode = 0;
    int64_t BeginTime = 0;
    int64_t GameId = 0;
    std::vector<BoxPlayer> Players;
    std::vector<BoxRound> GameRounds;

    static constexpr auto fields()
    {
        return std::tuple{webField("BoxCode", &BoxRecord::BoxCode), webField("BeginTime", &BoxRecord::BeginTime),
                          webField("GameId", &BoxRecord::GameId), webField("Players", &BoxRecord::Players),
                          webField("GameRounds", &BoxRecord::GameRounds)};
    }
};

// One answer: the records newer than the asked time stamp, and the stamp to ask with next.
struct BoxRecordAnswer {
    std::optional<int64_t> TimeStamp;
    std::vector<BoxRecord> Data;

    static constexpr auto fields()
    {
        return std::tuple{webField("TimeStamp", &BoxRecordAnswer::TimeStamp), webField("Data", &BoxRecordAnswer::Data)};
    }
};

using BoxRecordList = std::vector<BoxRecord>;

} // namespace hall
