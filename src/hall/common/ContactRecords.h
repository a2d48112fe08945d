// The recommended users the web API sends (GET /v2/friends/recommends), as records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

struct RecommendedUser {
    int64_t UserId = 0;
    std::string NickName;
    int64_t FaceId = 0;
    std::string CustomFaceId;
    int64_t Gender = 0; // 2: female
    std::vector<int64_t> Lables;

    // The first label, 0 for a user without labels (the list's sort key).
    int64_t firstLabel() const { return Lables.empty() ? 0 : Lables.front(); }

    static constexpr auto fields()
    {
        return std::tuple{webField("UserId", &RecommendedUser::UserId), webField("NickName", &RecommendedUser::NickName),
                          webField("FaceId", &RecommendedUser::FaceId),
                          webField("CustomFaceId", &RecommendedUser::CustomFaceId),
                          webField("Gender", &RecommendedUser::Gender), webField("Lables", &RecommendedUser::Lables)};
    }
};

struct RecommendUsersAnswer {
    std::vector<RecommendedUser> RecommendUsers;

    static constexpr auto fields() { return std::tuple{webField("RecommendUsers", &RecommendUsersAnswer::RecommendUsers)}; }
};

// A user a contact search found, read from the host's record of named values ("userId", "name",
// "customFaceId", "faceId", "gender").
struct FoundUser {
    int64_t userId = 0;
    std::string name;
    std::string customFaceId;
    int64_t faceId = 0;
    int64_t gender = 0; // 2: female
};

} // namespace hall
