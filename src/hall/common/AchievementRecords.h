// The achievement answers of the web API as records: the achievement list, one achievement's
// stages, the point boxes and a claimed box's gifts. These answers write some numbers as their
// text, so their numbers and texts are read loosely (WebInteger, WebText).
#pragma once

#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

struct AchievementPackageItem {
    WebInteger Type;
    WebInteger Id;
    WebText Name;
    WebInteger Count;

    static constexpr auto fields()
    {
        return std::tuple{webField("Type", &AchievementPackageItem::Type), webField("Id", &AchievementPackageItem::Id),
                          webField("Name", &AchievementPackageItem::Name),
                          webField("Count", &AchievementPackageItem::Count)};
    }
};

struct AchievementPackage {
    std::vector<AchievementPackageItem> PackageItems;

    static constexpr auto fields() { return std::tuple{webField("PackageItems", &AchievementPackage::PackageItems)}; }
};

// One achievement of the list, with the ids of its stages and of those finished.
struct Achievement {
    WebInteger Id;
    WebText Name;
    WebInteger Status; // 1: finished
    WebText ReceivedTime;
    std::vector<WebInteger> ChildAchievementIds;
    std::vector<WebInteger> UserFinishedChildIds;

    static constexpr auto fields()
    {
        return std::tuple{webField("Id", &Achievement::Id), webField("Name", &Achievement::Name),
                          webField("Status", &Achievement::Status), webField("ReceivedTime", &Achievement::ReceivedTime),
                          webField("ChildAchievementIds", &Achievement::ChildAchievementIds),
                          webField("UserFinishedChildIds", &Achievement::UserFinishedChildIds)};
    }
};

struct AchievementEvent {
    WebText Content;
    WebInteger CurrentCount;
    WebInteger RequireCount;

    static constexpr auto fields()
    {
        return std::tuple{webField("Content", &AchievementEvent::Content),
                          webField("CurrentCount", &AchievementEvent::CurrentCount),
                          webField("RequireCount", &AchievementEvent::RequireCount)};
    }
};

// One stage of an achievement.
struct AchievementStage {
    WebInteger Id;
    WebText Name;
    WebInteger Status; // 1: finished
    std::vector<AchievementEvent> Events;
    AchievementPackage Package;

    static constexpr auto fields()
    {
        return std::tuple{webField("Id", &AchievementStage::Id), webField("Name", &AchievementStage::Name),
                          webField("Status", &AchievementStage::Status), webField("Events", &AchievementStage::Events),
                          webField("Package", &AchievementStage::Package)};
    }
};

// One point box; the store keeps them by ReqPoint.
struct AchievementBox {
    WebInteger Id;
    bool IsOpened = false;
    WebInteger ReqPoint;
    AchievementPackage Package;

    static constexpr auto fields()
    {
        return std::tuple{webField("Id", &AchievementBox::Id), webField("IsOpened", &AchievementBox::IsOpened),
                          webField("ReqPoint", &AchievementBox::ReqPoint), webField("Package", &AchievementBox::Package)};
    }
};

// A claimed box's answer: its gifts.
struct AchievementBoxClaim {
    AchievementPackage Package;

    static constexpr auto fields() { return std::tuple{webField("Package", &AchievementBoxClaim::Package)}; }
};

} // namespace hall
