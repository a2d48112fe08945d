/*
 * Looks up award and prize entries in parsed JSON lists and does the paging arithmetic for the
 * exchange screen. It keeps no state, and missing or mistyped fields lead to defaults.
 */
#include "hall/ui/ExchangeRules.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"

namespace hall::ExchangeRules {

namespace {

using Json = nlohmann::json;

// The result points into the list, so it lasts no longer than the list does. Entries that are no
// objects or lack a numeric id are skipped, and the first of duplicate ids wins.
const Json* entryOf(const Json& list, const char* idKey, int64_t id)
{
    if (!list.is_array())
        return nullptr;
    for (const Json& entry : list)
        if (entry.is_object() && entry.contains(idKey) && entry[idKey].is_number() && engine::jsonInteger(entry[idKey], 0) == id)
            return &entry;
    return nullptr;
}

std::string textOf(const Json* entry, const char* key)
{
    if (!entry || !entry->contains(key) || !(*entry)[key].is_string())
        return {};
    return (*entry)[key].get<std::string>();
}

std::string kindFallback(int64_t prizeType)
{
    switch (prizeType) {
    case 1:
        return "images/Misc3/wealth_img.png";
    case 5:
        return "prize/telephone_fare.png";
    case 6:
        return "images/Misc3/diamond_img.png";
    default:
        return {};
    }
}

} // namespace

int64_t pageCount(int64_t totalNum)
{
    if (totalNum <= 0)
        return 0;
    return totalNum / kPageSize + (totalNum % kPageSize != 0 ? 1 : 0);
}

// Page 3 with 5 rows gives 40 / 45, about 88.9; a full page 3 gives 2 / 3, about 66.7. Zero rows
// take the full-page formula, which keeps page 1 from dividing 0 by 0.
float scrollPercent(size_t rows, int64_t currentPage)
{
    if (currentPage <= 0)
        return 0;
    const double c = double(currentPage);
    if (rows % kPageSize != 0) {
        const double p = (c - 1) * kPageSize;
        return float(p / (p + double(rows)) * 100);
    }
    return float((c - 1) / c * 100);
}

AwardLook awardLook(const Json& awards, int64_t templateId, int64_t prizeType)
{
    const Json* entry = entryOf(awards, "id", templateId);
    AwardLook look;
    look.image = textOf(entry, "imagePath");
    if (look.image.empty())
        look.image = kindFallback(prizeType);
    // A listed entry whose hot field is missing or not a boolean is not hot.
    look.hot = !entry || (entry->contains("hot") && (*entry)["hot"].is_boolean() && (*entry)["hot"].get<bool>());
    return look;
}

std::string awardImage(const Json& awards, int64_t templateId) { return textOf(entryOf(awards, "id", templateId), "imagePath"); }

std::string prizeImage(const Json& prizes, int64_t templateId) { return textOf(entryOf(prizes, "prizeId", templateId), "img"); }

bool needsBoundPhone(int64_t prizeType) { return prizeType != 1 && prizeType != 6; }

} // namespace hall::ExchangeRules
