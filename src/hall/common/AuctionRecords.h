// The auction house's web answers as records: an auction order (a search hit or one of the
// player's own auctions), the player's package, and what putting an item up for sale answered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

struct AuctionOrder {
    int64_t ItemAuctionId = 0;
    std::string ItemAuctionCode;
    std::string ItemAuctionName;
    int64_t AuctionCount = 0;
    int64_t AuctionPrice = 0; // wealth
    int64_t AuctioneerId = 0;
    std::string AuctioneerNickname;
    int64_t DealerId = 0;
    std::string DealerNickName;
    int AuctionStatus = 0; // AUCTION_ITEM_STATE_*
    int64_t ExpireTime = 0; // seconds since 1970
    std::string DealTime;   // shown as received

    static constexpr auto fields()
    {
        return std::tuple{webField("ItemAuctionId", &AuctionOrder::ItemAuctionId),
                          webField("ItemAuctionCode", &AuctionOrder::ItemAuctionCode),
                          webField("ItemAuctionName", &AuctionOrder::ItemAuctionName),
                          webField("AuctionCount", &AuctionOrder::AuctionCount),
                          webField("AuctionPrice", &AuctionOrder::AuctionPrice),
                          webField("AuctioneerId", &AuctionOrder::AuctioneerId),
                          webField("AuctioneerNickname", &AuctionOrder::AuctioneerNickname),
                          webField("DealerId", &AuctionOrder::DealerId),
                          webField("DealerNickName", &AuctionOrder::DealerNickName),
                          webField("AuctionStatus", &AuctionOrder::AuctionStatus),
                          webField("ExpireTime", &AuctionOrder::ExpireTime),
                          webField("DealTime", &AuctionOrder::DealTime)};
    }
};

// GET /v2/Auction/AuctionItemsOrder and GET /v2/Auction/MyAuctionItemsOrder.
struct AuctionOrderList {
    std::vector<AuctionOrder> Records;

    static constexpr auto fields() { return std::tuple{webField("Records", &AuctionOrderList::Records)}; }
};

// One item of the player's package.
struct AuctionPackageItem {
    int64_t ItemId = 0;
    std::string ItemName;
    int64_t ItemCount = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("ItemId", &AuctionPackageItem::ItemId), webField("ItemName", &AuctionPackageItem::ItemName),
                          webField("ItemCount", &AuctionPackageItem::ItemCount)};
    }
};

// GET /v2/Auction/UserAuctionItems.
struct AuctionPackage {
    std::vector<AuctionPackageItem> Records;

    static constexpr auto fields() { return std::tuple{webField("Records", &AuctionPackage::Records)}; }
};

// POST /v2/Auction/ItemAuction: the new auction's order code.
struct AuctionPutUpAnswer {
    std::string ItemAuctionCode;

    static constexpr auto fields() { return std::tuple{webField("ItemAuctionCode", &AuctionPutUpAnswer::ItemAuctionCode)}; }
};

} // namespace hall
