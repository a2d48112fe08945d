/*
 * Serves the hall's screens with shared lookups: nodes by name, JSON and XML files, icon and name
 * pairs for rewards, achievement boxes, and the state of two recharge offers. The file readers
 * fall back to an empty object or document and the icon lookups to a default picture and name, so
 * their callers need no null check. The recharge methods keep their state in the hall's config
 * singleton: they set a field there, then ask for its key to be written. Time comes from the now
 * and today functions, and both accessors at the end give the same instance.
 */
#include "hall/common/GameClientLibUtil.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/Node.h"
#include "hall/common/HallLog.h"
#include "hall/common/ResourceFiles.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/mgrs/HallDataMgr.h"

namespace hall {

namespace {

constexpr const char* kDefaultIcon = "images/Package3/default.png";
// Length of the limited recharge window in seconds. With a stored start of 1000 it is open at 2799
// and closed at 2800.
constexpr int64_t kLimitRechargeSeconds = 1800;

std::string localDateText()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[64];
    // "%x" follows the C locale's date format, so the text serves only to be compared for equality
    // with a stored day, not to be parsed or ordered.
    std::strftime(buf, sizeof buf, "%x", &local);
    return buf;
}

// Searches in pre-order: a child is tested before its descendants, and its whole subtree before
// its next sibling, so a deep match under the first child wins over a direct second child. The
// starting node itself is not tested, and it must not be null.
std::shared_ptr<engine::Node> depthFirst(const std::shared_ptr<engine::Node>& node,
                                         std::string_view name)
{
    for (const auto& child : node->getChildren()) {
        if (child->getName() == name)
            return child;
        if (auto found = depthFirst(child, name))
            return found;
    }
    return nullptr;
}

std::string textOr(const nlohmann::json& entry, const char* key, std::string_view fallback)
{
    // contains() has to come first: operator[] on a const object is undefined for a key that isn't
    // there.
    if (entry.contains(key) && entry[key].is_string())
        return entry[key].get<std::string>();
    return std::string(fallback);
}

} // namespace

// Installs the system clock, in whole seconds since the epoch, and the local date. Both are called
// without a check, so a replacement must not be empty.
GameClientLibUtil::GameClientLibUtil()
    : now([] {
          return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
      })
    , today(localDateText)
{
}

std::shared_ptr<engine::Node> GameClientLibUtil::seekChildByName(
    const std::shared_ptr<engine::Node>& root, std::string_view name)
{
    if (!root)
        return nullptr;
    // depthFirst skips its starting node, so the root is tested here.
    if (root->getName() == name)
        return root;
    return depthFirst(root, name);
}

nlohmann::json GameClientLibUtil::readJsonToTable(std::string_view path)
{
    const auto full = ResourceFiles::fullPath(path);
    // The log names the resolved path, or the path as it was asked for when nothing was found.
    const std::string shown = full.value_or(std::string(path));
    const auto data = full ? ResourceFiles::readText(*full) : std::nullopt;
    if (!data || data->empty()) {
        hallLog(shown + " open field");
        return Json::object();
    }
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // test catches. A valid file is returned as it is, even if its top level is an array.
    Json decoded = Json::parse(*data, nullptr, false);
    if (decoded.is_discarded()) {
        hallLog(shown + " is not valid JSON; ignored");
        return Json::object();
    }
    return decoded;
}

// The pointer is never null; after a failure the document is empty, so callers test for a root
// element.
std::unique_ptr<pugi::xml_document> GameClientLibUtil::loadXml(std::string_view path)
{
    auto doc = std::make_unique<pugi::xml_document>();
    const auto full = ResourceFiles::fullPath(path);
    if (!full) {
        hallLog("xml load err: " + std::string(path));
        return doc;
    }
    const pugi::xml_parse_result result = doc->load_file(full->c_str());
    if (!result) {
        hallLog("xml load err: " + *full + ": " + result.description());
        // pugixml can leave a partly built tree after a parse error; the reset drops it, so no
        // caller reads half a file.
        doc->reset();
    }
    return doc;
}

// An unset lookup counts as an unknown id. A known item without a picture file still keeps its own
// name and loses only its icon.
GameClientLibUtil::IconAndName GameClientLibUtil::itemIconAndName(int64_t id) const
{
    const auto item = m_itemLookup ? m_itemLookup(id) : std::nullopt;
    if (!item)
        return {kDefaultIcon, std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
    char icon[64];
    // Pads to at least three digits: image 7 gives "items/img/007.png", image 1234 gives
    // "items/img/1234.png".
    std::snprintf(icon, sizeof icon, "items/img/%03d.png", item->imageId);
    return {ResourceFiles::exists(icon) ? icon : kDefaultIcon, item->name};
}

// Scans the prize list and takes the first entry with this id, passing over entries without a
// numeric prizeId. Picture and name fall back separately, so a prize lacking one keeps the other.
GameClientLibUtil::IconAndName GameClientLibUtil::prizeIconAndName(int64_t id) const
{
    for (const auto& prize : theHallResourceReaders().getPrizeJson()) {
        if (!prize.is_object() || !prize.contains("prizeId") || !prize["prizeId"].is_number())
            continue;
        if (prize["prizeId"].get<int64_t>() != id)
            continue;
        return {textOr(prize, "img", kDefaultIcon),
                textOr(prize, "name", ClientString::STRING_SCORE_TYPE_REWARD)};
    }
    return {kDefaultIcon, std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
}

// The id matters only for types 2 and 12, and the caller's name only for types not listed here.
GameClientLibUtil::IconAndName GameClientLibUtil::getRewardIconPathAndName(int type, int64_t id,
                                                                           std::string_view name) const
{
    switch (type) {
    case 11: return {"images/Task3/diamond.png", std::string(ClientString::STRING_SCORE_TYPE_DIAMOND)};
    case 4: return {"images/Task3/ticket.png", std::string(ClientString::STRING_SCORE_TYPE_TICKET)};
    case 0: return {"images/Task3/wealth.png", std::string(ClientString::STRING_SCORE_TYPE_WEALTH)};
    case 2: return itemIconAndName(id);
    case 12: return prizeIconAndName(id);
    case 13: return {"images/Task3/star.png", std::string(ClientString::STRING_SCORE_TYPE_ACTIVITYSCORE)};
    default:
        return {kDefaultIcon, name.empty() ? std::string(ClientString::STRING_SCORE_TYPE_REWARD)
                                           : std::string(name)};
    }
}

GameClientLibUtil::IconAndName GameClientLibUtil::getPackagesIconAndName(int type, int64_t id,
                                                                         std::string_view name) const
{
    // Package item types name the same rewards with other numbers.
    switch (type) {
    case 4: return getRewardIconPathAndName(11, id, name);
    case 2: return getRewardIconPathAndName(4, id, name);
    case 0: return getRewardIconPathAndName(0, id, name);
    case 1: return getRewardIconPathAndName(2, id, name);
    case 6: return getRewardIconPathAndName(12, id, name);
    // -1 matches no reward case, so the caller's name is used. Passing the type through would be
    // wrong: an unlisted package type 11 would show as diamonds.
    default: return getRewardIconPathAndName(-1, id, name);
    }
}

void GameClientLibUtil::resetGameRechargeTime()
{
    auto& cfg = theHallConfigMgr();
    // Stores "<start>_<bought>", so a reset at 1000 gives "1000_0": a new window with nothing
    // bought. The write below names only the key, so the field is set first.
    cfg._gameLimitRechargeSwitch = std::to_string(now()) + "_0";
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_GAME_RECHARGE_LIMIT_SWITCH);
}

GameClientLibUtil::LimitRechargeBool GameClientLibUtil::getGameLimitRechargeBool() const
{
    const auto state = TextUtil::parseLimitRechargeSwitch(theHallConfigMgr()._gameLimitRechargeSwitch);
    // The two answers are independent: buying does not close the window, and a closed window still
    // reports the purchase.
    return {now() - state.start < kLimitRechargeSeconds, state.bought};
}

int64_t GameClientLibUtil::getGameLimitTime() const
{
    return TextUtil::parseLimitRechargeSwitch(theHallConfigMgr()._gameLimitRechargeSwitch).start;
}

// Picks the next offer of the day, passes it to showOffer if that is set, and returns it; none
// when the offer list is empty.
std::optional<nlohmann::json> GameClientLibUtil::showPreRechargeLayer(bool inGame)
{
    auto& cfg = theHallConfigMgr();
    const std::string day = today();
    // With no day stored yet, the count is kept as it stands; only a change from one stored day to
    // another restarts it.
    if (cfg._preferentialRechargeDate.empty()) {
        cfg._preferentialRechargeDate = day;
    } else if (cfg._preferentialRechargeDate != day) {
        cfg._preferentialRechargeCount = 0;
        cfg._preferentialRechargeDate = day;
    }
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_PREFERENTIAL_RECHARGE_DATE);

    cfg._preferentialRechargeCount += 1;
    std::optional<Json> offer;
    const Json& offers = theHallResourceReaders().getActivityRechargeJson();
    if (!offers.empty()) {
        const auto count = static_cast<int64_t>(offers.size());
        // The count is 1-based and stops at the last offer. With three offers, the day's calls
        // give indexes 0, 1, 2 and then 2 again. Without the cap the index would run past the
        // list.
        cfg._preferentialRechargeCount = std::min(cfg._preferentialRechargeCount, count);
        offer = offers[static_cast<size_t>(cfg._preferentialRechargeCount - 1)];
        if (showOffer)
            showOffer(*offer, inGame);
    }
    // Written even when there is no offer, as the call has still been counted.
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_PREFERENTIAL_RECHARGE_COUNT);
    return offer;
}

// Returns a copy, so changing it does not touch the store; use setAcPtRewardInfo for that. An
// unknown id gives an empty object.
nlohmann::json GameClientLibUtil::getAcPtRewardInfo(int64_t id) const
{
    for (const auto& box : theHallDataMgr().achievementBoxReward)
        if (box.is_object() && box.contains("Id") && box["Id"] == id)
            return box;
    return Json::object();
}

void GameClientLibUtil::setAcPtRewardInfo(int64_t id, bool opened)
{
    // The reference is needed: it makes the change land in the store's own entry. Only the first
    // match is changed, and an unknown id changes nothing.
    for (auto& box : theHallDataMgr().achievementBoxReward) {
        if (box.is_object() && box.contains("Id") && box["Id"] == id) {
            box["IsOpened"] = opened;
            return;
        }
    }
}

GameClientLibUtil& theGameClientLibUtil()
{
    // Built on the first call and shared from then on, so a function replaced through one accessor
    // is seen through the other.
    static GameClientLibUtil util;
    return util;
}

GameClientLibUtil& thePUtil()
{
    return theGameClientLibUtil();
}

} // namespace hall
