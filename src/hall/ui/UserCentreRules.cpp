#include "hall/ui/UserCentreRules.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "hall/config/HallConstants.h"

namespace hall::UserCentreRules {

using namespace HallConstants;

namespace {

const nlohmann::json& emptyList()
{
    static const nlohmann::json list = nlohmann::json::array();
    return list;
}

bool isOpened(const nlohmann::json& box)
{
    return box.is_object() && box.contains("IsOpened") && box["IsOpened"].is_boolean() && box["IsOpened"].get<bool>();
}

} // namespace

size_t characterCount(std::string_view text)
{
    size_t count = 0;
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80; // continuation bytes belong to the character before
    return count;
}

std::string charmText(int64_t charm) { return charm < 0 ? "/" + std::to_string(charm) : std::to_string(charm); }

bool isListedInBag(const BagEntry& entry, bool renameHidden)
{
    if (entry.itemId == static_cast<uint32_t>(ITEM_RENAME_CARD) && renameHidden)
        return false;
    if (!entry.hasPrototype || !entry.onBag)
        return false;
    return entry.count != 0 || (entry.expiry != 0 && entry.remaining > 0);
}

int64_t shownCount(const BagEntry& entry)
{
    if (entry.count <= 0 && entry.expiry != 0 && entry.remaining > 0)
        return 1;
    return entry.count;
}

RemainingTime caculateDate(int64_t secondsLeft)
{
    constexpr int64_t kDay = 86400;
    const int64_t s = secondsLeft > 0 ? secondsLeft : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%lld天%02lld时%02lld分", static_cast<long long>(s / kDay),
                  static_cast<long long>((s % kDay) / 3600), static_cast<long long>((s % 3600) / 60));
    return {text, secondsLeft < kDay ? kTimeRunningOut : kTimeLeft};
}

bool isGiftOrGameItem(uint32_t itemId)
{
    switch (static_cast<int>(itemId)) {
    case ITEM_DOUBLE_SCORE_CARD_1_HOUR:
    case ITEM_NEGATIVE_SCORE_ZERO:
    case ITEM_LIKE:
    case ITEM_EGG:
    case ITEM_FLOWER:
    case ITEM_BRICK:
    case ITEM_HEART:
    case ITEM_BOMB:
    case ITEM_CARD_NOTE_DEVICE_ONCE:
        return true;
    default:
        return false;
    }
}

ItemAction itemActionFor(uint32_t itemId, std::string_view scheme, uint32_t equipSlotId)
{
    if (itemId == static_cast<uint32_t>(ITEM_BIG_HORN))
        return ItemAction::BroadcastDialog;
    if (itemId == static_cast<uint32_t>(ITEM_RENAME_CARD))
        return ItemAction::RenameCard;
    if (isGiftOrGameItem(itemId))
        return ItemAction::MainGame;
    if (!scheme.empty())
        return ItemAction::AppUrl;
    if (equipSlotId != 0)
        return ItemAction::Equip;
    return ItemAction::CloseOnly;
}

int64_t integerField(const nlohmann::json& record, std::string_view key, int64_t fallback)
{
    if (!record.is_object())
        return fallback;
    auto it = record.find(key);
    if (it == record.end())
        return fallback;
    if (it->is_number())
        return engine::jsonInteger(*it, fallback);
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int64_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value;
    }
    return fallback;
}

std::string textField(const nlohmann::json& record, std::string_view key)
{
    if (!record.is_object())
        return {};
    auto it = record.find(key);
    if (it == record.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

const nlohmann::json& listField(const nlohmann::json& record, std::string_view key)
{
    if (!record.is_object())
        return emptyList();
    auto it = record.find(key);
    return it != record.end() && it->is_array() ? *it : emptyList();
}

const nlohmann::json& packageItems(const nlohmann::json& record)
{
    if (!record.is_object())
        return emptyList();
    auto it = record.find("Package");
    return it == record.end() ? emptyList() : listField(*it, "PackageItems");
}

StageCount stageCount(const nlohmann::json& achievement)
{
    return {static_cast<int64_t>(listField(achievement, "UserFinishedChildIds").size()),
            static_cast<int64_t>(listField(achievement, "ChildAchievementIds").size())};
}

std::optional<int64_t> achievementIconId(const nlohmann::json& achievement)
{
    const auto& finished = listField(achievement, "UserFinishedChildIds");
    const auto& stages = listField(achievement, "ChildAchievementIds");
    const nlohmann::json* id = nullptr;
    if (!finished.empty())
        id = &finished.back();
    else if (!stages.empty())
        id = &stages.front();
    if (!id)
        return std::nullopt;
    nlohmann::json holder = {{"id", *id}};
    const int64_t missing = std::numeric_limits<int64_t>::min();
    const int64_t value = integerField(holder, "id", missing);
    return value == missing ? std::nullopt : std::optional<int64_t>(value);
}

BoxChoice chooseBox(const nlohmann::json& boxes)
{
    BoxChoice choice;
    if (!boxes.is_array())
        return choice;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (!isOpened(boxes[i])) {
            choice.current = i;
            return choice;
        }
        choice.fallbackPoints = integerField(boxes[i], "ReqPoint");
    }
    return choice; // every box opened: the last box's ReqPoint
}

std::string pointText(int64_t points, const nlohmann::json& boxes, const BoxChoice& choice)
{
    const int64_t threshold = choice.current ? integerField(boxes[*choice.current], "ReqPoint") : choice.fallbackPoints;
    return std::to_string(points) + "." + std::to_string(threshold);
}

double pointRatio(int64_t points, const nlohmann::json& boxes, const BoxChoice& choice)
{
    const int64_t threshold = choice.current ? integerField(boxes[*choice.current], "ReqPoint") : 0;
    if (points <= 0)
        return 0;
    if (threshold == 0)
        return 1;
    return std::min(1.0, static_cast<double>(points) / static_cast<double>(threshold));
}

bool canClaim(const nlohmann::json& box, int64_t points)
{
    return box.is_object() && box.contains("Id") && !isOpened(box) && integerField(box, "ReqPoint") <= points;
}

} // namespace hall::UserCentreRules
