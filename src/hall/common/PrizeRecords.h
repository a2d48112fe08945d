// The prize answers of the web API that the prize screens show, as records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hall/common/WebRecord.h"

namespace hall {

// One owned prize's detail (POST /v2/Prize/PrizeDetail); PrizeType 0 is physical goods.
struct PrizeDetailInfo {
    std::string PrizeName;
    int64_t PrizeNum = 0;
    std::optional<int64_t> ExpireTime; // seconds since 1970
    std::optional<std::string> PrizeDetail;
    int64_t PrizeType = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("PrizeName", &PrizeDetailInfo::PrizeName), webField("PrizeNum", &PrizeDetailInfo::PrizeNum),
                          webField("ExpireTime", &PrizeDetailInfo::ExpireTime),
                          webField("PrizeDetail", &PrizeDetailInfo::PrizeDetail),
                          webField("PrizeType", &PrizeDetailInfo::PrizeType)};
    }
};

} // namespace hall
