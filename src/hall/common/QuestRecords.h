// The quests the web API sends (GET /v2/UserQuests) and the answers of their claims, as records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// One counter of a quest; QuestRecord reads its goal and progress from the first of these in its
// list.
struct QuestEvent {
    int64_t EventCount = 0; // the goal
    int64_t CurrentCount = 0;

    // Pairs each web name with the member it belongs to. The quoted text is the key in the JSON,
    // so a member may be renamed as long as its text stays as it is.
    static constexpr auto fields()
    {
        return std::tuple{webField("EventCount", &QuestEvent::EventCount),
                          webField("CurrentCount", &QuestEvent::CurrentCount)};
    }
};

// One reward of a quest: its kind (PackageType) and two parameters whose meaning follows it.
struct QuestReward {
    int64_t PackageType = 0;
    int64_t Param1 = 0;
    int64_t Param2 = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("PackageType", &QuestReward::PackageType), webField("Param1", &QuestReward::Param1),
                          webField("Param2", &QuestReward::Param2)};
    }
};

// The rewards of a listed quest. Its entries are plain records, unlike those of
// NoviceQuestPackage, which may each be unset.
struct QuestPackage {
    std::vector<QuestReward> PackageItem;

    static constexpr auto fields() { return std::tuple{webField("PackageItem", &QuestPackage::PackageItem)}; }
};

// The first-run guide's quest (GET /v2/UserQuest): whether it is rewarded, and its rewards when
// the answer lists them; an entry that is not a reward stays unset, and is skipped.
struct NoviceQuestPackage {
    // The outer optional tells whether the list came at all, the inner one whether that entry was
    // a reward. Three entries with an unset middle one give a size of 3 but two rewards, so don't
    // take the size as the number of rewards.
    std::optional<std::vector<std::optional<QuestReward>>> PackageItem;

    static constexpr auto fields() { return std::tuple{webField("PackageItem", &NoviceQuestPackage::PackageItem)}; }
};

// Reaching one reward takes three checks in turn: Package, the PackageItem inside it, then the
// entry itself.
struct NoviceQuestAnswer {
    bool Rewarded = false;
    std::optional<NoviceQuestPackage> Package;

    static constexpr auto fields()
    {
        return std::tuple{webField("Rewarded", &NoviceQuestAnswer::Rewarded), webField("Package", &NoviceQuestAnswer::Package)};
    }
};

struct QuestCategory {
    int64_t Id = 0;

    static constexpr auto fields() { return std::tuple{webField("Id", &QuestCategory::Id)}; }
};

// One quest with its optional parts. The methods below give plain defaults for what is absent, so
// readers need not test Category, Events or Package themselves.
struct QuestRecord {
    // The QuestType value that isActivity() tests for.
    static constexpr int64_t kActivityType = 7;

    int64_t QuestId = 0;
    int64_t QuestType = 0;
    std::optional<QuestCategory> Category;
    std::string Title;
    int64_t Status = 0;
    bool Rewarded = false;
    // A double, unlike the other numbers here, so a sort key may have a fraction.
    double Sort = 0;
    std::vector<QuestEvent> Events;
    std::optional<QuestPackage> Package;
    std::optional<std::string> Logo;
    std::optional<std::string> DoQuestUrl;

    bool isActivity() const { return QuestType == kActivityType; }
    // An absent category reads as 0, the same as a category whose Id is 0; test Category itself
    // where the two must differ.
    int64_t categoryId() const { return Category ? Category->Id : 0; }
    // The first event alone counts: with events of 4/10 and 5/5, goal() is 10 and progress() is 4.
    // Without events both are 0, so check the goal before dividing by it.
    int64_t goal() const { return Events.empty() ? 0 : Events.front().EventCount; }
    int64_t progress() const { return Events.empty() ? 0 : Events.front().CurrentCount; }
    // Returns a reference into this record, so it must not be kept after the record dies or its
    // Package is replaced.
    const std::vector<QuestReward>& rewards() const
    {
        // One shared empty list, so that the reference stays valid when there is no package; a
        // local or temporary list would be gone on return.
        static const std::vector<QuestReward> none;
        return Package ? Package->PackageItem : none;
    }

    static constexpr auto fields()
    {
        return std::tuple{webField("QuestId", &QuestRecord::QuestId),   webField("QuestType", &QuestRecord::QuestType),
                          webField("Category", &QuestRecord::Category), webField("Title", &QuestRecord::Title),
                          webField("Status", &QuestRecord::Status),     webField("Rewarded", &QuestRecord::Rewarded),
                          webField("Sort", &QuestRecord::Sort),         webField("Events", &QuestRecord::Events),
                          webField("Package", &QuestRecord::Package),   webField("Logo", &QuestRecord::Logo),
                          webField("DoQuestUrl", &QuestRecord::DoQuestUrl)};
    }
};

struct ClaimedItem {
    int64_t ItemId = 0;
    int64_t ItemCount = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("ItemId", &ClaimedItem::ItemId), webField("ItemCount", &ClaimedItem::ItemCount)};
    }
};

// What one claimed quest gave (a kind it gave none of reads 0).
struct ClaimAnswer {
    // False until an answer says otherwise, so a default-made record does not read as a success.
    bool IsSuccess = false;
    std::string Message;
    int64_t DiamondCount = 0;
    int64_t WealthCount = 0;
    int64_t TicketCount = 0;
    int64_t ActiveScore = 0;
    std::vector<ClaimedItem> Items;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &ClaimAnswer::IsSuccess),
                          webField("Message", &ClaimAnswer::Message),
                          webField("DiamondCount", &ClaimAnswer::DiamondCount),
                          webField("WealthCount", &ClaimAnswer::WealthCount),
                          webField("TicketCount", &ClaimAnswer::TicketCount),
                          webField("ActiveScore", &ClaimAnswer::ActiveScore),
                          webField("Items", &ClaimAnswer::Items)};
    }
};

} // namespace hall
