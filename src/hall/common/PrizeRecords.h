// The prize answers of the web API that the prize screens show, as records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// One award of the award-ticket shop (a prize template).
struct AwardTemplate {
    int64_t PrizeTemplateId = 0;
    std::string PrizeName;
    int64_t PrizeType = 0;
    int64_t ExchangePrice = 0;
    int64_t AllowDraw = 1;   // 0: may not be exchanged now
    int64_t StockStatus = 1; // 0: out of stock

    static constexpr auto fields()
    {
        return std::tuple{webField("PrizeTemplateId", &AwardTemplate::PrizeTemplateId),
                          webField("PrizeName", &AwardTemplate::PrizeName), webField("PrizeType", &AwardTemplate::PrizeType),
                          webField("ExchangePrice", &AwardTemplate::ExchangePrice),
                          webField("AllowDraw", &AwardTemplate::AllowDraw),
                          webField("StockStatus", &AwardTemplate::StockStatus)};
    }
};

// One prize the player owns.
struct OwnedPrize {
    std::optional<int64_t> PrizeId;
    int64_t PrizeTemplateId = 0;
    std::string PrizeName;
    int64_t PrizeNum = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("PrizeId", &OwnedPrize::PrizeId), webField("PrizeTemplateId", &OwnedPrize::PrizeTemplateId),
                          webField("PrizeName", &OwnedPrize::PrizeName), webField("PrizeNum", &OwnedPrize::PrizeNum)};
    }
};

// One exchange of the records; PrizeStatus 1 is granted.
struct ExchangeRecord {
    std::string PrizeName;
    int64_t PrizeExchangeTime = 0; // seconds since 1970
    int64_t PrizeStatus = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("PrizeName", &ExchangeRecord::PrizeName),
                          webField("PrizeExchangeTime", &ExchangeRecord::PrizeExchangeTime),
                          webField("PrizeStatus", &ExchangeRecord::PrizeStatus)};
    }
};

// One page of a prize list: its rows, the rows of all pages, and which page it is (from 1).
template <class Row>
struct PrizePage {
    std::vector<Row> Items;
    int64_t TotalNum = 0;
    int64_t CurrentPageIndex = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("Items", &PrizePage::Items), webField("TotalNum", &PrizePage::TotalNum),
                          webField("CurrentPageIndex", &PrizePage::CurrentPageIndex)};
    }
};

// An award's detail (POST /v2/Prize/PrizeTemplateDetail).
struct AwardDetailInfo {
    std::string PrizeName;
    int64_t StockQty = 0;
    std::optional<std::string> PrizeDetail;

    static constexpr auto fields()
    {
        return std::tuple{webField("PrizeName", &AwardDetailInfo::PrizeName), webField("StockQty", &AwardDetailInfo::StockQty),
                          webField("PrizeDetail", &AwardDetailInfo::PrizeDetail)};
    }
};

} // namespace hall
