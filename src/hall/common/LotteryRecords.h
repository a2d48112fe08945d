// The prize wheels' records: the wheel files ("lottery/lottery.json",
// "lottery/collection_lottery.json") with their slots, the ways to earn draws
// ("lottery/approach.json") and the four web answers the wheels read (winners, fee, draw, the
// login info's chances).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// LotteryItemId names the slot on the wheel, ItemId the thing in it; a draw's result is matched by
// the first.
struct LotterySlot {
    int64_t LotteryItemId = 0;
    int64_t ItemId = 0;
    std::optional<int64_t> SortId;
    std::string ImagePath;
    std::string ItemName;
    int64_t ItemCount = 0;
    // A slot whose entry has no ItemType keeps 0 and so counts as nothing won.
    int64_t ItemType = 0; // 0 nothing won, 2 a prize claimed in the exchange, else credited at once

    // Pairs each JSON key with its member. A member added to the struct but not listed here is not
    // decoded and keeps its default.
    static constexpr auto fields()
    {
        return std::tuple{webField("LotteryItemId", &LotterySlot::LotteryItemId), webField("ItemId", &LotterySlot::ItemId),
                          webField("SortId", &LotterySlot::SortId), webField("ImagePath", &LotterySlot::ImagePath),
                          webField("ItemName", &LotterySlot::ItemName), webField("ItemCount", &LotterySlot::ItemCount),
                          webField("ItemType", &LotterySlot::ItemType)};
    }
};

// One wheel file. Its slots are decoded in turn through LotterySlot's own fields().
struct LotteryConfig {
    // Optional, so that a file without an id can be told from one whose id is 0.
    std::optional<int64_t> LotteryId;
    std::vector<LotterySlot> LotteryItems;
    int64_t MaxCount = 0;
    int64_t NotHitItem = 0;
    std::string CostImg;
    std::string RightTopBtnImg;
    std::string TitleImg;

    static constexpr auto fields()
    {
        return std::tuple{webField("LotteryId", &LotteryConfig::LotteryId), webField("LotteryItems", &LotteryConfig::LotteryItems),
                          webField("MaxCount", &LotteryConfig::MaxCount), webField("NotHitItem", &LotteryConfig::NotHitItem),
                          webField("CostImg", &LotteryConfig::CostImg),
                          webField("RightTopBtnImg", &LotteryConfig::RightTopBtnImg),
                          webField("TitleImg", &LotteryConfig::TitleImg)};
    }
};

// One row of the ways to earn draws; showBtn stays false unless the file sets it.
struct LotteryApproach {
    int64_t sortId = 0;
    std::string way;
    std::string detail;
    bool showBtn = false;
    std::string approachId; // a number or a text in the file

    // approachId is not listed, so decoding a row leaves it empty; the code that loads the rows
    // has to fill it from either kind of value.
    static constexpr auto fields()
    {
        return std::tuple{webField("sortId", &LotteryApproach::sortId), webField("way", &LotteryApproach::way),
                          webField("detail", &LotteryApproach::detail), webField("showBtn", &LotteryApproach::showBtn)};
    }
};

struct LotteryWinner {
    std::string Nickname;
    std::string ItemName;

    static constexpr auto fields()
    {
        return std::tuple{webField("Nickname", &LotteryWinner::Nickname), webField("ItemName", &LotteryWinner::ItemName)};
    }
};

// The winners come wrapped in an object under "Records"; an answer without that key gives an empty
// list.
struct LotteryWinnersAnswer {
    std::vector<LotteryWinner> Records;

    static constexpr auto fields() { return std::tuple{webField("Records", &LotteryWinnersAnswer::Records)}; }
};

// Both members default to 0, so a missing fee looks the same as a fee of 0.
struct LotteryFeeAnswer {
    int64_t FeeValue = 0;
    int64_t FeeType = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("FeeValue", &LotteryFeeAnswer::FeeValue), webField("FeeType", &LotteryFeeAnswer::FeeType)};
    }
};

// The keys here are "Type" and "Id", with no count, so this record can't stand in for
// LongSignInGift, which reads "ItemId" and "Count".
struct LotteryGift {
    int64_t Type = 0;
    int64_t Id = 0;

    static constexpr auto fields() { return std::tuple{webField("Type", &LotteryGift::Type), webField("Id", &LotteryGift::Id)}; }
};

// An ItemId of 7 means the slot whose LotteryItemId is 7, not a slot holding item 7. An answer
// without ItemId reads as nothing won, so check that the request succeeded before trusting the 0.
struct LotteryDrawAnswer {
    int64_t ItemId = 0; // the won slot's LotteryItemId; 0 for nothing won
    // None when the answer gives no number, which is not the same as 0 left.
    std::optional<int64_t> Opportunities;
    std::vector<LotteryGift> GiftPkgModel;

    static constexpr auto fields()
    {
        return std::tuple{webField("ItemId", &LotteryDrawAnswer::ItemId),
                          webField("Opportunities", &LotteryDrawAnswer::Opportunities),
                          webField("GiftPkgModel", &LotteryDrawAnswer::GiftPkgModel)};
    }
};

struct LotteryChance {
    int64_t Id = 0;
    int64_t Count = 0;

    static constexpr auto fields() { return std::tuple{webField("Id", &LotteryChance::Id), webField("Count", &LotteryChance::Count)}; }
};

// Takes just the "Lottery" list from the login info. Each entry pairs an Id with a Count, so look
// a chance up by its Id and not by its place.
struct LotteryLoginInfo {
    std::vector<LotteryChance> Lottery;

    static constexpr auto fields() { return std::tuple{webField("Lottery", &LotteryLoginInfo::Lottery)}; }
};

} // namespace hall
