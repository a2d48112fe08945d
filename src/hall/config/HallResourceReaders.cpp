/*
 * Reads the hall's JSON resources on demand and keeps each prepared result in one cache under a
 * short name. A getter passes its loading step to cached, which runs it only on a miss; the step
 * picks a file, takes one member out of it and, where needed, sorts the list and filters it by
 * channel. Most getters hand out references into the cache, which end with reset. Adverts are the
 * exception to plain caching: their full list is cached, but the part to show is worked out on
 * every call from the current time.
 */
#include "hall/config/HallResourceReaders.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/base/TextReplace.h"
#include "hall/common/ResourceReads.h"
#include "hall/common/JsonSort.h"
#include "engine/platform/FileUtils.h"
#include "host/TimeRange.h"

namespace hall {

namespace {

using Json = nlohmann::json;

// Entries lacking a numeric sort key go last, in file order.
Json sortedBy(Json list, const char* key)
{
    // Anything but an array becomes an empty list, so the getters that sort return an array
    // whatever the file holds.
    if (!list.is_array())
        return Json::array();
    sortByNumericKey(list, key);
    return list;
}

// Copies the kept entries in their order and leaves the source alone. The adverts depend on that,
// as they are filtered again and again from the same cached list.
template <typename Keep>
Json filtered(const Json& list, Keep keep)
{
    Json out = Json::array();
    for (const auto& e : list)
        if (keep(e))
            out.push_back(e);
    return out;
}

// An element matches when it occurs in the channel name, as plain text.
bool listMatches(const Json& channels, const std::string& channel)
{
    // The test goes one way only: the element "release" matches the channel "release_b", but
    // "release_b" does not match "release". An empty element occurs in every name and so matches
    // all channels. Elements that are not strings are passed over.
    return std::ranges::any_of(channels, [&](const Json& c) {
        return c.is_string() && channel.find(c.get<std::string>()) != std::string::npos;
    });
}

// Only the bare string counts as the wildcard. Inside an array "all" is an ordinary element,
// compared with the channel name like any other.
bool isAll(const Json& v)
{
    return v.is_string() && v.get<std::string>() == "all";
}

// The filters differ only in what an entry without "channels" gives.
bool passesChannels(const Json& entry, const std::string& channel, bool whenUnlisted)
{
    // An entry that is not an object gets the same answer as one without "channels": kept by
    // filter A, dropped by filter B.
    if (!entry.is_object() || !entry.contains("channels"))
        return whenUnlisted;
    const Json& channels = entry["channels"];
    // A single string other than "all" lets no channel through; even one channel has to be given
    // as an array.
    return isAll(channels) || (channels.is_array() && listMatches(channels, channel));
}

} // namespace

// Sets sources that work without a host. The readers still test each source before calling it,
// because a source may also be left empty.
HallResourceReaders::HallResourceReaders()
{
    m_sources.appChannel = [] { return std::string("release"); };
    m_sources.mainGameName = [] { return std::string(); };
    m_sources.now = [] { return engine::Director::instance().getWallClock().unixTime(); };
}

HallResourceReaders::~HallResourceReaders() = default;

// The next call of each getter reads its file again and asks for the channel anew. References
// handed out earlier dangle after this, and activities removed by dropActivities come back.
void HallResourceReaders::reset()
{
    m_cache.clear();
}

// For lists where leaving out "channels" means the entry is meant for every channel; the recharge
// lists use it.
bool HallResourceReaders::passesFilterA(const Json& entry, const std::string& channel)
{
    return passesChannels(entry, channel, true);
}

// For lists where an entry has to name its channels to be shown; activities and adverts use it.
bool HallResourceReaders::passesFilterB(const Json& entry, const std::string& channel)
{
    return passesChannels(entry, channel, false);
}

std::string HallResourceReaders::channel() const
{
    return m_sources.appChannel ? m_sources.appChannel() : std::string("release");
}

// The result is stored whatever it is, so an empty list from a failed read also stays until reset.
// The load step runs before the insertion, so if it throws, nothing is stored and the next call
// tries again.
const Json& HallResourceReaders::cached(const std::string& name, const std::function<Json()>& load)
{
    auto it = m_cache.find(name);
    if (it == m_cache.end())
        it = m_cache.emplace(name, load()).first;
    return it->second;
}

Json HallResourceReaders::member(const char* file, const char* key)
{
    return member(file, key, Json::array());
}

// The fallback stands in only when the file is not an object or lacks the key. A member of an
// unexpected type is returned as it is, so callers that need an array check for it.
Json HallResourceReaders::member(const char* file, const char* key, const Json& fallback)
{
    Json whole = readResourceJson(file);
    if (whole.is_object() && whole.contains(key))
        return whole[key];
    return fallback;
}

// Prefers the first file and turns to the plain one when the first is not allowed or gives no
// non-empty array. The lists are never merged: a single entry in the first file hides the whole
// plain list.
Json HallResourceReaders::exOrPlain(const char* exFile, const char* plainFile, const char* key,
                                   bool exAllowed)
{
    Json list = exAllowed ? member(exFile, key) : Json::array();
    if (!list.is_array() || list.empty())
        list = member(plainFile, key);
    return list.is_array() ? list : Json::array();
}

const Json& HallResourceReaders::getSignInJson()
{
    return cached("signin", [] { return readResourceJson("signin/signin.json"); });
}

const Json& HallResourceReaders::getShareInfo()
{
    return cached("share", [this] {
        Json info = readResourceJson("config/ShareInfo.json");
        if (!info.is_object())
            info = Json::object();
        // Three steps settle the picture: the file's own path, else the built-in icon, then the
        // full path of either. If the lookup finds nothing, the unresolved path is kept, so
        // imagePath is a non-empty string in any case.
        std::string image;
        if (info.contains("imagePath") && info["imagePath"].is_string())
            image = info["imagePath"].get<std::string>();
        if (image.empty())
            image = "images/addin/game/logo/icon.png";
        const std::string full = engine::FileUtils::instance().fullPathForFilename(image);
        info["imagePath"] = full.empty() ? image : full;
        if (info.contains("text") && info["text"].is_string()) {
            std::string text = info["text"].get<std::string>();
            // The name is put in once, when the result is cached, so a later change of the game's
            // name shows only after reset.
            const std::string name = m_sources.mainGameName ? m_sources.mainGameName() : "";
            engine::replaceAll(text, "$GameName$", name);
            info["text"] = text;
        }
        return info;
    });
}

const Json& HallResourceReaders::getAwardJson()
{
    return cached("award", [this] { return member("award/award.json", "awards"); });
}

const Json& HallResourceReaders::getPopupJson()
{
    return cached("popup", [this] { return sortedBy(member("config/popup.json", "popups"), "sortId"); });
}

const Json& HallResourceReaders::getRechargeJson()
{
    return cached("recharge", [this] {
        const std::string ch = channel();
        // On the channel "release" only the plain file is read; any other channel name,
        // "release_b" included, tries the first file too.
        Json list = exOrPlain("recharge/newRechargeEx.json", "recharge/newRecharge.json",
                              "recharges", ch != "release");
        // Filtering comes after the choice of file, so if the channel filter removes every entry
        // of the first file, the result is empty and the plain file is not consulted.
        return filtered(list, [&](const Json& e) { return passesFilterA(e, ch); });
    });
}

const Json& HallResourceReaders::getDiamondJson()
{
    return cached("diamond", [this] { return member("recharge/newDiamond.json", "diamonds"); });
}

const Json& HallResourceReaders::getFirstRechargeJson()
{
    return cached("firstRecharge",
                  [] { return readResourceJson("recharge/first_recharge.json"); });
}

const Json& HallResourceReaders::getLotteryJson()
{
    return cached("lottery", [] { return readResourceJson("lottery/lottery.json"); });
}

const Json& HallResourceReaders::getApproachJson()
{
    return cached("approach",
                  [this] { return sortedBy(member("lottery/approach.json", "approaches"), "sortId"); });
}

const Json& HallResourceReaders::getPrizeJson()
{
    return cached("prize", [this] { return member("prize/prizes.json", "prizes"); });
}

const Json& HallResourceReaders::getActivityJson()
{
    return cached("activity", [this] {
        const std::string ch = channel();
        Json list = sortedBy(member("activities/uibehave_3/activities.json", "activities"), "sortId");
        return filtered(list, [&](const Json& e) { return passesFilterB(e, ch); });
    });
}

// Removes entries from the cached list itself, so later getActivityJson calls no longer return
// them until reset. References to the list stay valid but show the shortened content.
void HallResourceReaders::dropActivities(const std::function<bool(const Json&)>& drop)
{
    // Makes sure the list is loaded. Without this call the lookup below would create a null entry,
    // which cached would then take for the finished result.
    getActivityJson();
    Json& list = m_cache["activity"];
    if (!list.is_array())
        return;
    Json kept = Json::array();
    for (const auto& entry : list)
        if (!drop(entry))
            kept.push_back(entry);
    list = std::move(kept);
}

const Json& HallResourceReaders::getCollectionLotteryJson()
{
    return cached("collectionLottery",
                  [] { return readResourceJson("lottery/collection_lottery.json"); });
}

const Json& HallResourceReaders::getExtraActivityJson()
{
    return cached("extraActivity", [this] {
        const std::string ch = channel();
        Json list = member("images/addin/hall/extra_activity/extra_activity.json", "extraActivity");
        // The first entry whose channel fits decides. With the channel "release", an entry for
        // "beta" is skipped and a following one for "all" is taken.
        for (const auto& e : list) {
            if (!e.is_object() || !e.contains("channel") || !e["channel"].is_string())
                continue;
            const std::string wanted = e["channel"].get<std::string>();
            if (wanted != "all" && ch.find(wanted) == std::string::npos)
                continue;
            if (e.contains("imgPath") && e.contains("url"))
                return e;
            // A fitting entry without imgPath or url ends the search with an empty object; later
            // entries are not tried.
            break;
        }
        return Json::object();
    });
}

const Json& HallResourceReaders::getTopBtnsJson()
{
    // The first file is tried on every channel here, and its "top" and "bottom" lists fall back
    // separately, so the two button rows may come from different files.
    return cached("top", [this] {
        return sortedBy(exOrPlain("plugin/pluginlistEx.json", "plugin/pluginlist.json", "top", true),
                        "pluginPositionId");
    });
}

const Json& HallResourceReaders::getBottomBtnsJson()
{
    return cached("bottom", [this] {
        return sortedBy(exOrPlain("plugin/pluginlistEx.json", "plugin/pluginlist.json", "bottom", true),
                        "pluginPositionId");
    });
}

// Returns a number and not a reference, with 0 for a missing member. A value that is not a JSON
// integer, such as "3" or 3.0, also gives 0.
int64_t HallResourceReaders::getFaceJson()
{
    const Json& face = cached("face", [this] { return member("config/face.json", "face", Json(0)); });
    return face.is_number_integer() ? engine::jsonInteger(face, 0) : 0;
}

const Json& HallResourceReaders::getGeographyJson()
{
    return cached("geography", [this] { return member("config/Geography.json", "Countries"); });
}

const Json& HallResourceReaders::getZCJson()
{
    return cached("zc", [this] {
        const std::string ch = channel();
        Json list = exOrPlain("recharge/zcEx.json", "recharge/zc.json", "recharges", ch != "release");
        return filtered(list, [&](const Json& e) { return passesFilterA(e, ch); });
    });
}

const Json& HallResourceReaders::getBlackPayChannelJson()
{
    return cached("blackPay",
                  [] { return readResourceJson("recharge/black_pay_channel.json"); });
}

// The returned list is rebuilt in place on each call, so a reference kept from an earlier call
// changes its content with the next one. Copy the list to hold on to one state.
const Json& HallResourceReaders::getAdsJson()
{
    cached("ads", [this] {
        const std::string ch = channel();
        Json list = sortedBy(member("hallAds/ads.json", "ads"), "sortId");
        return filtered(list, [&](const Json& e) { return passesFilterB(e, ch); });
    });
    // The cached list stays whole: an advert whose time has not come yet shows once it has.
    const Json& ads = m_cache["ads"];
    const int64_t now = m_sources.now ? m_sources.now() : 0;
    // This lookup may insert an element while ads still refers to another, so the cache has to be
    // a container whose references survive insertion.
    Json& shown = m_cache["adsShownNow"];
    shown = filtered(ads, [&](const Json& e) {
        // Without a range, or with an empty one, the advert is shown at any time. A text that
        // gives no valid range hides it instead.
        if (!e.contains("showTimeRange") || !e["showTimeRange"].is_string())
            return true;
        const std::string text = e["showTimeRange"].get<std::string>();
        if (text.empty())
            return true;
        host::TimeRange range;
        range.Reset();
        range.Parse(text, false);
        return range.IsValid() && range.IsInRange(now);
    });
    return shown;
}

const Json& HallResourceReaders::getActivityRechargeJson()
{
    return cached("activityRecharge", [this] {
        return sortedBy(member("recharge/activity_recharge.json", "acRecharge"), "sortId");
    });
}

const Json& HallResourceReaders::getPropGuideJson()
{
    return cached("propGuide", [this] { return member("config/propGuide.json", "prop"); });
}

} // namespace hall
