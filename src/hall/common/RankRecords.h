// The two rank answers of the web API as records, each read with its own field names: the
// activity rank (GET /v2/Rank/UserVipRank) and the daily score rank (GET /v2/Rank/UserScoreRank).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// A face number comes as a number or as its text.
struct RankFace {
    // The face number when it came as a number; unset is different from face 0.
    std::optional<int64_t> FaceId;
    // The same "FaceId" key read as text; the rows' fields() list that key once for each form.
    std::optional<std::string> FaceIdText;
    std::string CustomFaceId;

    int64_t faceId() const;
};

// One player's line in the activity rank. A pointer such as &ActiveRankRow::FaceId has the type of
// a pointer into RankFace, so webField has to accept members of a base.
struct ActiveRankRow : RankFace {
    std::optional<std::string> NickName;
    std::optional<std::string> SignATure;

    static constexpr auto fields()
    {
        return std::tuple{webField("NickName", &ActiveRankRow::NickName), webField("SignATure", &ActiveRankRow::SignATure),
                          webField("FaceId", &ActiveRankRow::FaceId), webField("FaceId", &ActiveRankRow::FaceIdText),
                          webField("CustomFaceId", &ActiveRankRow::CustomFaceId)};
    }
};

// The player's own line. The spelling of its keys differs from its neighbours: "Nickname" here but
// "NickName" in the rows, and "RBStatus" here but "RbStatus" in ScoreRankSelf. Don't unify them
// without the web API.
struct ActiveRankSelf {
    std::string Nickname;
    std::string SignATure;
    int64_t MyRank = 0; // 0: not ranked
    int64_t RBStatus = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("Nickname", &ActiveRankSelf::Nickname), webField("SignATure", &ActiveRankSelf::SignATure),
                          webField("MyRank", &ActiveRankSelf::MyRank), webField("RBStatus", &ActiveRankSelf::RBStatus)};
    }
};

struct ScoreRankRow : RankFace {
    std::optional<std::string> NickName;
    // Unset and 0 are different here: a missing score is not a score of nothing.
    std::optional<int64_t> GameScore;
    std::optional<int64_t> YesterdayScore;

    static constexpr auto fields()
    {
        return std::tuple{webField("NickName", &ScoreRankRow::NickName), webField("GameScore", &ScoreRankRow::GameScore),
                          webField("YesterdayScore", &ScoreRankRow::YesterdayScore),
                          webField("FaceId", &ScoreRankRow::FaceId), webField("FaceId", &ScoreRankRow::FaceIdText),
                          webField("CustomFaceId", &ScoreRankRow::CustomFaceId)};
    }
};

// The player's own line in the score rank. It has no face fields, and its place is under "Rank",
// where ActiveRankSelf reads "MyRank".
struct ScoreRankSelf {
    std::string NickName;
    std::optional<int64_t> GameScore;
    std::optional<int64_t> YesterdayScore;
    int64_t Rank = 0; // 0: not ranked
    int64_t RbStatus = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("NickName", &ScoreRankSelf::NickName), webField("GameScore", &ScoreRankSelf::GameScore),
                          webField("YesterdayScore", &ScoreRankSelf::YesterdayScore),
                          webField("Rank", &ScoreRankSelf::Rank), webField("RbStatus", &ScoreRankSelf::RbStatus)};
    }
};

// The envelope both ranks share; Row and Self supply the parts whose keys differ, and the two
// aliases below name the pairs in use.
template <class Row, class Self>
struct RankAnswer {
    bool IsSuccess = false;
    std::string Message;
    int64_t ExpirationTime = 0;
    int64_t TotalCount = 0;
    // The list of rows. In a score rank the same key one level down, inside "Self", is a number:
    // the player's own place.
    std::vector<Row> Rank;
    // The underscore is needed because a member may not reuse the template parameter's name Self;
    // the web key stays "Self".
    std::optional<Self> Self_;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &RankAnswer::IsSuccess), webField("Message", &RankAnswer::Message),
                          webField("ExpirationTime", &RankAnswer::ExpirationTime),
                          webField("TotalCount", &RankAnswer::TotalCount), webField("Rank", &RankAnswer::Rank),
                          webField("Self", &RankAnswer::Self_)};
    }
};

using ActiveRank = RankAnswer<ActiveRankRow, ActiveRankSelf>;
using ScoreRank = RankAnswer<ScoreRankRow, ScoreRankSelf>;

} // namespace hall
