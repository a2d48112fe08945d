/*
 * Reads the JSON gift table into rows and answers name and picture lookups on them. initModule
 * fills m_rows together with m_byKey, which maps the combined key to a row's index in m_rows, so
 * the two change together. The getters find their row through rowOf and, for pictures, pass its
 * icon and the gift's count to imageOf. Before initModule has run, every gift counts as unknown
 * and gets the fallback name or the default image.
 */
#include "plugin/tmPluginLongSignIn/SignInGiftModule.h"

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"

namespace plugin {

namespace {

using Json = nlohmann::json;

int64_t integerOf(const Json& row, const char* key)
{
    const auto it = row.find(key);
    // A missing key reads as 0, so a row without GiftType or GiftId is still stored, under a key
    // built with that 0.
    return it == row.end() ? 0 : engine::jsonInteger(*it, int64_t{0}, INT64_MIN / 100000000, INT64_MAX / 100000000);
}

SignInGiftModule::Icon iconOf(const Json& value, std::string_view where)
{
    SignInGiftModule::Icon icon;
    if (value.is_string()) {
        icon.path = value.get<std::string>();
        return icon;
    }
    // A value that is neither a string nor an array leaves the path empty, which imageOf turns
    // into the default image.
    icon.ranged = value.is_array();
    if (!icon.ranged)
        return icon;
    for (const Json& entry : value) {
        // For an entry that is no object both iterators become end(), so the checks below stop
        // before anything is dereferenced.
        const auto path = entry.is_object() ? entry.find("Path") : entry.end();
        const auto range = entry.is_object() ? entry.find("Range") : entry.end();
        auto parsed = range != entry.end() && range->is_string() ? CountRange::parse(range->get<std::string>()) : std::nullopt;
        if (path == entry.end() || !path->is_string() || !parsed) {
            hall::hallWarn("tmPluginLongSignIn: " + std::string(where) + ": an image entry without a path or a range is skipped");
            continue;
        }
        icon.ranges.emplace_back(path->get<std::string>(), *parsed);
    }
    return icon;
}

} // namespace

void SignInGiftModule::initModule()
{
    m_rows.clear();
    m_byKey.clear();
    const Json doc = hall::GameClientLibUtil::readJsonToTable(kFile);
    const auto gifts = doc.is_object() ? doc.find("Gifts") : doc.end();
    if (gifts == doc.end() || !gifts->is_array())
        return;
    for (const Json& entry : *gifts) {
        if (!entry.is_object())
            continue;
        Row row;
        row.GiftType = integerOf(entry, "GiftType");
        row.GiftId = integerOf(entry, "GiftId");
        if (auto name = entry.find("Name"); name != entry.end() && name->is_string())
            row.Name = name->get<std::string>();
        const std::string where = "gift " + std::to_string(row.GiftType) + "." + std::to_string(row.GiftId);
        if (auto anim = entry.find("AnimIcon"); anim != entry.end())
            row.AnimIcon = iconOf(*anim, where);
        if (auto show = entry.find("ShowIcon"); show != entry.end())
            row.ShowIcon = iconOf(*show, where);
        // The size before the push is the new row's index. A repeated key ends up pointing at the
        // later row, while the earlier one stays in rows().
        m_byKey[keyOf(row.GiftType, row.GiftId)] = m_rows.size();
        m_rows.push_back(std::move(row));
    }
}

const SignInGiftModule::Row* SignInGiftModule::rowOf(const SignInGift& gift) const
{
    const auto it = m_byKey.find(keyOf(gift.Type, gift.ItemId));
    // The pointer leads into m_rows and holds only until the next initModule.
    return it == m_byKey.end() ? nullptr : &m_rows[it->second];
}

std::string SignInGiftModule::imageOf(const Icon& icon, int64_t count)
{
    if (!icon.ranged)
        return icon.path.empty() ? kDefaultImage : icon.path;
    // The first match in file order wins where ranges overlap.
    for (const auto& [path, range] : icon.ranges)
        if (range.contains(static_cast<double>(count)))
            return path;
    return kDefaultImage;
}

std::string SignInGiftModule::getGiftName(const SignInGift& gift) const
{
    if (const Row* row = rowOf(gift))
        return row->Name;
    // Type 3 with item 12 gives "未知物品3.12".
    return "未知物品" + std::to_string(gift.Type) + "." + std::to_string(gift.ItemId);
}

std::string SignInGiftModule::getGiftShowImage(const SignInGift& gift) const
{
    const Row* row = rowOf(gift);
    return row ? imageOf(row->ShowIcon, gift.Count) : kDefaultImage;
}

std::string SignInGiftModule::getGiftAnimImage(const SignInGift& gift) const
{
    const Row* row = rowOf(gift);
    return row ? imageOf(row->AnimIcon, gift.Count) : kDefaultImage;
}

} // namespace plugin
