// The offers' resource files as records (what the dialogs show and reward); the product itself
// (id, name, price) is read as a RechargeProduct.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// An entry of "acRecharge" in recharge/activity_recharge.json.
struct PreferentialOfferItem {
    int64_t itemId = 0;
    int64_t count = 0;
    // Pairs each JSON key with the member it fills. The key is a string of its own, so renaming a
    // member must leave the key as the file spells it.
    static constexpr auto fields()
    {
        return std::tuple{webField("itemId", &PreferentialOfferItem::itemId), webField("count", &PreferentialOfferItem::count)};
    }
};

struct PreferentialOffer {
    std::string img;
    // Optional, so that an absent amount stays distinct from a given 0; the choice between wealth
    // and diamond rests on that difference.
    std::optional<int64_t> wealth;
    std::optional<int64_t> diamond; // read only without wealth
    // Each element is described by PreferentialOfferItem::fields(), so a new item key is added
    // there and not in this record.
    std::vector<PreferentialOfferItem> item;
    static constexpr auto fields()
    {
        return std::tuple{webField("img", &PreferentialOffer::img), webField("wealth", &PreferentialOffer::wealth),
                          webField("diamond", &PreferentialOffer::diamond), webField("item", &PreferentialOffer::item)};
    }
};

// recharge/first_recharge.json
struct FirstRechargeReward {
    int64_t itemType = -1; // none given: a kind of its own
    int64_t itemId = 0;
    int64_t itemCount = 0;
    std::string iconPath;
    std::string itemName;
    // Holds pointers to members rather than values, so the list needs no object and one list
    // serves every reward.
    static constexpr auto fields()
    {
        return std::tuple{webField("itemType", &FirstRechargeReward::itemType), webField("itemId", &FirstRechargeReward::itemId),
                          webField("itemCount", &FirstRechargeReward::itemCount),
                          webField("iconPath", &FirstRechargeReward::iconPath),
                          webField("itemName", &FirstRechargeReward::itemName)};
    }
};

struct FirstRechargeOffer {
    std::string detailImage;
    std::string rewardImage;
    // Starts empty, so an offer without rewards is an empty list and needs no null check.
    std::vector<FirstRechargeReward> reward;
    // A member added above but not listed here keeps its default, since the list is the only link
    // between key and member.
    static constexpr auto fields()
    {
        return std::tuple{webField("detailImage", &FirstRechargeOffer::detailImage),
                          webField("rewardImage", &FirstRechargeOffer::rewardImage),
                          webField("reward", &FirstRechargeOffer::reward)};
    }
};

// recharge/gameLimitRecharge/gameLimitRecharge.json
struct LimitedOfferReward {
    // Stays 0 when the file gives no count, so a missing count and a written 0 look alike here.
    int64_t count = 0;
    std::string image;
    std::string name;
    static constexpr auto fields()
    {
        return std::tuple{webField("count", &LimitedOfferReward::count), webField("image", &LimitedOfferReward::image),
                          webField("name", &LimitedOfferReward::name)};
    }
};

struct LimitedOffer {
    std::string title_img;
    std::string item1_img;
    std::string item2_img;
    std::vector<LimitedOfferReward> reward;
    // The underscored keys are spelled as the members are; a key that differs by one character
    // would no longer match its entry in the file.
    static constexpr auto fields()
    {
        return std::tuple{webField("title_img", &LimitedOffer::title_img), webField("item1_img", &LimitedOffer::item1_img),
                          webField("item2_img", &LimitedOffer::item2_img), webField("reward", &LimitedOffer::reward)};
    }
};

} // namespace hall
