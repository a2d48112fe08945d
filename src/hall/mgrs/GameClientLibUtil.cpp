/*
 * Collects helpers that hall screens share: list layout, masked pictures, the waiting layer, room
 * changes, reward icons and the two recharge offers. Work that belongs to other parts comes in as
 * callbacks, namely the room change steps, the item lookup and the offer dialogs; an unset
 * callback makes its step do nothing or fall back. The state of the offers lives in the
 * configuration object, where a method changes the member first and then writes it out by key.
 * Room and plugin methods test hostExists() before they touch the host.
 */
#include "hall/mgrs/GameClientLibUtil.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/RenderTexture.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/BackKey.h"
#include "engine/base/EventListener.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/nodes/Node.h"
#include "engine/render/Image.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"
#include "engine/ui/ScrollView.h"
#include "host/GameAppRuntime.h"
#include "host/GameInfo.h"
#include "host/GameRoom.h"
#include "host/HostObjects.h"
#include "host/ObjectMgr.h"
#include "host/RoomController.h"
#include "host/RoomSession.h"
#include "host/WaitingLayer.h"
#include "hall/common/HallLog.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/common/ResourceReads.h"
#include "host/PlazaController.h"
#include "engine/platform/FileUtils.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/mgrs/HallDataMgr.h"

namespace hall {

namespace {

constexpr const char* kDefaultIcon = "images/Package3/default.png";
constexpr int64_t kLimitRechargeSeconds = 1800;

// A null dialog or a missing running scene makes this a no-op, so callers can pass on whatever a
// dialog callback returned.
void addToRunningScene(const std::shared_ptr<engine::Node>& dialog, int z)
{
    auto scene = engine::Director::instance().getRunningScene();
    if (dialog && scene)
        scene->addChild(dialog, z);
}

// A value of another type counts as missing, so a number or null under the key gives the fallback
// and does not throw.
std::string textOr(const nlohmann::json& entry, const char* key, std::string_view fallback)
{
    if (entry.contains(key) && entry[key].is_string())
        return entry[key].get<std::string>();
    return std::string(fallback);
}

} // namespace

// Both clocks are stored as callables and asked at each use, so the offer methods see the current
// time and not that of construction.
GameClientLibUtil::GameClientLibUtil()
    : now([] { return engine::Director::instance().getWallClock().unixTime(); })
    , today(TextUtil::dayMark)
{
}

std::shared_ptr<engine::Node> GameClientLibUtil::seekChildByName(
    const std::shared_ptr<engine::Node>& root, std::string_view name)
{
    return root ? root->findDescendantByName(name) : nullptr;
}

// Lays the children out in lines of perLine items, all measured by itemModel. "Horizontally" fills
// rows from the top down, "Vertically" fills columns from left to right, each from the bottom up.
// The factor differs by direction: it stretches the inner height in the first and sets the
// starting offset in the second.
void GameClientLibUtil::alignItemsWithAverage(engine::ScrollView& view, const engine::Node& itemModel,
                                              std::string_view direction, int perLine, std::optional<float> gap,
                                              std::optional<float> factor)
{
    // Also protects the divisions by perLine below; a call with an unknown direction leaves the
    // view untouched.
    if (perLine <= 0 || (direction != "Horizontally" && direction != "Vertically"))
        return;
    const engine::Size box = view.getContentSize();
    const engine::Size item = itemModel.getContentSize();
    const auto& children = view.getChildren();
    // Rounds up, so a part-filled line counts: 7 children at 3 per line give (7 + 2) / 3 = 3.
    const int lines = (static_cast<int>(children.size()) + perLine - 1) / perLine;
    const float n = static_cast<float>(perLine);

    if (direction == "Horizontally") {
        // s is the free width per item. A box 600 wide with three items of 150 gives 50; x then
        // starts at 50 / 3, about 16.7, and goes on to 216.7 and 416.7.
        const float s = (box.width - item.width * n) / n;
        const float g = gap.value_or(item.height / 11);
        // Three rows of height 110 with a gap of 10 need 360; in a box 300 high that wins, and the
        // default factor makes it 378. The maximum keeps the inner area from falling below the box
        // before the factor is applied.
        const float innerHeight = std::max(box.height, (item.height + g) * lines) * factor.value_or(1.05f);
        view.setInnerContainerSize({box.width, innerHeight});
        float x = 0;
        // Starts above the top edge because the first pass takes off a whole row. With the numbers
        // above y goes from 383 to 263, so the first row ends at 373, half a gap below the top.
        float y = innerHeight + g / 2;
        for (size_t i = 0; i < children.size(); ++i) {
            if (i % perLine == 0) {
                x = s / 3;
                y -= g + item.height;
            }
            children[i]->setAnchorPoint({0, 0});
            children[i]->setPosition(x, y);
            x += s + item.width;
        }
        return;
    }
    // For a box 300 high and three items of 80, s is 20; the default factor starts y at 10,
    // followed by 110 and 210, which leaves equal margins at both ends.
    const float s = (box.height - item.height * n) / n;
    const float g = gap.value_or(item.width / 11);
    const float f = factor.value_or(0.5f);
    const float innerWidth = std::max(box.width, (item.width + g) * lines);
    view.setInnerContainerSize({innerWidth, box.height});
    // One column left of zero, since the first pass adds a column and so lands on 0.
    float x = -(g + item.width);
    float y = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        if (i % perLine == 0) {
            x += g + item.width;
            y = s * f;
        }
        children[i]->setAnchorPoint({0, 0});
        children[i]->setPosition(x, y);
        y += s + item.height;
    }
}

// Walks the whole subtree as it stands now; children added later need another call.
void GameClientLibUtil::setAllChildCascadeColorAndCascadeOpacityEnabled(engine::Node& node)
{
    node.setCascadeColorEnabled(true);
    node.setCascadeOpacityEnabled(true);
    for (const auto& child : node.getChildren())
        setAllChildCascadeColorAndCascadeOpacityEnabled(*child);
}

namespace {
std::optional<engine::Image> decodedPng(const std::string& path)
{
    auto bytes = engine::FileUtils::instance().getDataFromFile(path);
    if (!bytes)
        return std::nullopt;
    return engine::Image::fromPng(*bytes, engine::Image::Detail::Pixels);
}

} // namespace

// Gives null without a usable mask, a blank sprite of the mask's size without a usable picture,
// and otherwise the picture cut to the mask's shape. The mask is read first because its size
// decides that of the result in both remaining cases.
std::shared_ptr<engine::Sprite> GameClientLibUtil::createCircleSprite(const std::string& imagePath,
                                                                      const std::string& maskPath)
{
    auto mask = decodedPng(maskPath);
    if (!mask || mask->width() <= 0 || mask->height() <= 0) {
        hallWarn("createCircleSprite: no mask " + maskPath);
        return nullptr;
    }
    // Both paths go into the key, so one picture under two masks gets two texture names; the
    // suffixes below keep the intermediate textures apart from the result.
    const std::string key = "circle:" + imagePath + "|" + maskPath;
    const engine::Size size{float(mask->width()), float(mask->height())};
    auto image = decodedPng(imagePath);
    if (!image || !image->hasPixels() || image->width() <= 0 || image->height() <= 0 || !mask->hasPixels())
        return engine::Sprite::createWithTexture(engine::Texture2D::create(key, size));

    // The mask first, replacing what is there; then the picture, scaled to the mask's size,
    // kept only as far as the mask's alpha reaches.
    auto maskSprite = engine::Sprite::createWithTexture(std::make_shared<engine::Texture2D>(key + "#mask", std::move(*mask)));
    maskSprite->setPosition(size.width / 2, size.height / 2);
    // With blending off the mask's own alpha is written into the target, where the picture's blend
    // reads it back.
    maskSprite->setBlendFunc(engine::BlendFunc::disable());
    auto picture = engine::Sprite::createWithTexture(std::make_shared<engine::Texture2D>(key + "#image", std::move(*image)));
    picture->setPosition(size.width / 2, size.height / 2);
    // The axes scale separately, so the proportions can change: a 200 by 100 picture under a 100
    // by 100 mask gets 0.5 and 1.
    picture->setScale(size.width / picture->getContentSize().width, size.height / picture->getContentSize().height);
    // The result is the picture times the alpha already in the target: where the mask has 0
    // nothing remains, where it has 1 the picture is kept in full. Drawing the two in the other
    // order would break this.
    picture->setBlendFunc({engine::BlendFunc::DST_ALPHA, engine::BlendFunc::ZERO});

    auto target = engine::RenderTexture::create(int(size.width), int(size.height));
    target->begin();
    target->visit(*maskSprite);
    target->visit(*picture);
    target->end();
    // An upright copy, so the sprite shows the right way up without a flip.
    return engine::Sprite::createWithTexture(std::make_shared<engine::Texture2D>(key, target->newImage()));
}

void GameClientLibUtil::copyLayoutComponent(engine::Node* target, engine::Node* source)
{
    if (!target || !source)
        return;
    // A source without a layout component leaves the target as it was.
    const engine::LayoutComponent* from = engine::LayoutComponent::find(*source);
    if (!from)
        return;
    engine::LayoutComponent& to = engine::LayoutComponent::bind(*target);
    to.setHorizontalEdge(from->getHorizontalEdge());
    to.setVerticalEdge(from->getVerticalEdge());
    to.setLeftMargin(from->getLeftMargin());
    to.setRightMargin(from->getRightMargin());
    to.setTopMargin(from->getTopMargin());
    to.setBottomMargin(from->getBottomMargin());
    to.setPositionPercentXEnabled(from->isPositionPercentXEnabled());
    to.setPositionPercentX(from->getPositionPercentX());
    to.setPositionPercentYEnabled(from->isPositionPercentYEnabled());
    to.setPositionPercentY(from->getPositionPercentY());
    to.setStretchWidthEnabled(from->isStretchWidthEnabled());
    to.setStretchHeightEnabled(from->isStretchHeightEnabled());
    to.setPercentWidth(from->getPercentWidth());
    to.setPercentWidthEnabled(from->isPercentWidthEnabled());
    to.setPercentHeight(from->getPercentHeight());
    to.setPercentHeightEnabled(from->isPercentHeightEnabled());
}

void GameClientLibUtil::setProcessPercent(engine::Node& widget, float percent)
{
    engine::LayoutComponent::bind(widget).setPercentWidth(percent);
}

// The callback is moved into the listener, so the caller need not keep it; an empty one makes the
// key press do nothing here.
void GameClientLibUtil::registerKeyBackEvent(engine::Node& node, std::function<void()> onKeyBack)
{
    engine::listenBackKey(node, [onKeyBack = std::move(onKeyBack)](engine::Event&) {
        if (onKeyBack)
            onKeyBack();
    });
}

void GameClientLibUtil::showWaitingLayer(engine::Node& node, bool show)
{
    // The handle is weak: the node tree owns the layer, and lock() gives null once it is gone.
    auto layer = _waitingLayer.lock();
    if (layer && !layer->getParent())
        layer.reset(); // its holder went away without taking it down
    // One layer serves all callers. A second show does nothing, even for another node, and a hide
    // takes the layer down whichever node is passed.
    if (show && !layer) {
        layer = host::WaitingLayer::create();
        layer->setAnchorPoint({0, 0});
        // Converts the world origin into the node's space, so the layer's corner sits there
        // wherever the node is.
        layer->setPosition(node.convertToNodeSpace({0, 0}));
        node.addChild(layer, 10);
        _waitingLayer = layer;
    } else if (!show && layer) {
        layer->removeFromParent();
        _waitingLayer.reset();
    }
}

bool GameClientLibUtil::checkInGame()
{
    if (!host::hostExists())
        return false;
    auto session = host::theGameAppRuntime().GetRoomSession();
    return session && session->GetGameRoom();
}

// Tries the given room first, then falls back to the game of the current room. True is returned on
// the two paths that call _Reset(); false means there was no host or game, or that the game
// counted as not up to date.
bool GameClientLibUtil::ExchangeGameRoom(std::optional<int64_t> roomId)
{
    if (!host::hostExists())
        return false;
    // An absent or negative id, or one with no room behind it, goes on to the fallback below. The
    // sign test also keeps negative values out of the unsigned cast.
    if (roomId && *roomId >= 0) {
        if (auto room = host::theObjectMgr().GetRoom(static_cast<uint32_t>(*roomId))) {
            host::theGameAppRuntime()._Reset();
            host::theRoomController().EnterRoom(room);
            return true;
        }
    }
    auto session = host::theGameAppRuntime().GetRoomSession();
    auto gameRoom = session ? session->GetGameRoom() : nullptr;
    auto game = gameRoom ? host::theObjectMgr().GetGame(gameRoom->GetGameId()) : nullptr;
    if (!game)
        return false;
    const int64_t gameId = game->GetId();
    // Without a gameUpToDate callback the game counts as outdated, and the download progress is
    // shown instead.
    if (m_roomChange.gameUpToDate && m_roomChange.gameUpToDate(gameId)) {
        host::theGameAppRuntime()._Reset();
        if (m_roomChange.quickStart)
            m_roomChange.quickStart(game->GetGameTreeNode());
        return true;
    }
    if (m_roomChange.showDownloadProgress)
        m_roomChange.showDownloadProgress(gameId);
    return false;
}

namespace {
std::string pluginName(const std::string& package, const std::string& module)
{
    const bool wide = host::hostExists() && host::thePlazaController().is64bit();
    // LongSignInLayer in tmPluginLongSignIn becomes
    // "plugin.tmPluginLongSignIn.src.64bit.LongSignInLayer" on a 64-bit host, and the same without
    // "64bit." otherwise, also when there is no host.
    return "plugin." + package + (wide ? ".src.64bit." : ".src.") + module;
}

std::shared_ptr<engine::Node> pluginDialog(const std::string& package, const std::string& module)
{
    return nodeOf(theModuleRegistry().require<Screen>(pluginName(package, module)));
}
} // namespace

std::shared_ptr<engine::Node> GameClientLibUtil::requireLottery()
{
    return nodeOf(theModuleRegistry().create<LotteryScreen>(pluginName("tmPluginNewLottery", "NewLotteryLayer"), std::nullopt, 0));
}

std::shared_ptr<engine::Node> GameClientLibUtil::requireSignIn()
{
    return pluginDialog("tmPluginLongSignIn", "LongSignInLayer");
}

nlohmann::json GameClientLibUtil::readJsonToTable(std::string_view path) { return readResourceJson(path); }

std::unique_ptr<pugi::xml_document> GameClientLibUtil::loadXml(std::string_view path) { return loadResourceXml(path); }

GameClientLibUtil::IconAndName GameClientLibUtil::itemIconAndName(int64_t id) const
{
    // An unset lookup and an unknown id end alike, with the default icon and the general reward
    // name.
    const auto item = m_itemLookup ? m_itemLookup(id) : std::nullopt;
    if (!item)
        return {kDefaultIcon, std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
    // The number is padded to three digits: imageId 7 gives "items/img/007.png", and 1234 stays as
    // it is.
    char icon[64];
    std::snprintf(icon, sizeof icon, "items/img/%03d.png", item->imageId);
    // A missing picture costs the icon alone; the item's name is still used.
    return {engine::FileUtils::instance().isFileExist(icon) ? icon : kDefaultIcon, item->name};
}

GameClientLibUtil::IconAndName GameClientLibUtil::prizeIconAndName(int64_t id) const
{
    for (const auto& prize : theHallResourceReaders().getPrizeJson()) {
        // Entries without a numeric prizeId are skipped, so a malformed one does not hide those
        // after it. The first match wins.
        if (!prize.is_object() || !prize.contains("prizeId") || !prize["prizeId"].is_number())
            continue;
        if (engine::jsonInteger(prize["prizeId"], 0) != id)
            continue;
        return {textOr(prize, "img", kDefaultIcon),
                textOr(prize, "name", ClientString::STRING_SCORE_TYPE_REWARD)};
    }
    return {kDefaultIcon, std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
}

GameClientLibUtil::IconAndName GameClientLibUtil::getRewardIconPathAndName(int type, int64_t id,
                                                                           std::string_view name) const
{
    // The id matters for types 2 and 12, which look it up, and the caller's name for unknown
    // types, where an empty one becomes the general reward name.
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
    // Passing a package type on unchanged would name the wrong reward: package type 2 is a ticket,
    // while reward type 2 is an item. The default sends -1, which matches no case there and so
    // keeps the caller's name.
    case 4: return getRewardIconPathAndName(11, id, name);
    case 2: return getRewardIconPathAndName(4, id, name);
    case 0: return getRewardIconPathAndName(0, id, name);
    case 1: return getRewardIconPathAndName(2, id, name);
    case 6: return getRewardIconPathAndName(12, id, name);
    default: return getRewardIconPathAndName(-1, id, name);
    }
}

void GameClientLibUtil::resetGameRechargeTime()
{
    auto& cfg = theHallConfigMgr();
    // Stores the start second and a 0 flag, for example "1700000000_0". The member is set first
    // because the write below is given the key alone.
    cfg._gameLimitRechargeSwitch = std::to_string(now()) + "_0";
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_GAME_RECHARGE_LIMIT_SWITCH);
}

GameClientLibUtil::LimitRechargeBool GameClientLibUtil::getGameLimitRechargeBool() const
{
    const auto state = TextUtil::parseLimitRechargeSwitch(theHallConfigMgr()._gameLimitRechargeSwitch);
    // The window is half open: with a start of 1000 it holds at 2799 and has ended at 2800. A
    // start later than now also counts as inside, since the difference is negative.
    return {now() - state.start < kLimitRechargeSeconds, state.bought};
}

int64_t GameClientLibUtil::getGameLimitTime() const
{
    return TextUtil::parseLimitRechargeSwitch(theHallConfigMgr()._gameLimitRechargeSwitch).start;
}

bool GameClientLibUtil::showPreRechargeLayer(bool inGame)
{
    auto& cfg = theHallConfigMgr();
    const std::string day = today();
    // A first use with no stored date keeps the count it finds; a change of day starts the count
    // again.
    if (cfg._preferentialRechargeDate.empty()) {
        cfg._preferentialRechargeDate = day;
    } else if (cfg._preferentialRechargeDate != day) {
        cfg._preferentialRechargeCount = 0;
        cfg._preferentialRechargeDate = day;
    }
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_PREFERENTIAL_RECHARGE_DATE);

    // Counted before the offers are read, so a call without offers still raises the stored count;
    // the limit below brings it back once there are some.
    cfg._preferentialRechargeCount += 1;
    const Json& offers = theHallResourceReaders().getActivityRechargeJson();
    if (!offers.empty()) {
        const auto count = static_cast<int64_t>(offers.size());
        // The count is one-based and stops at the last offer: with three offers, calls on one day
        // show indexes 0, 1, 2 and then 2 again.
        cfg._preferentialRechargeCount = std::min(cfg._preferentialRechargeCount, count);
        const Json& offer = offers[static_cast<size_t>(cfg._preferentialRechargeCount - 1)];
        if (m_offerDialogs.preferential)
            addToRunningScene(m_offerDialogs.preferential(offer, inGame), 3);
    }
    cfg.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_PREFERENTIAL_RECHARGE_COUNT);
    // Tells whether there were offers, not whether a dialog was made or reached a scene.
    return !offers.empty();
}

void GameClientLibUtil::showGameLimitRechargeLayer(const std::string& tipText)
{
    // Goes in at z 5, above the preferential offer's 3 when both are in the running scene.
    if (m_offerDialogs.limited)
        addToRunningScene(m_offerDialogs.limited(tipText), 5);
}

// Hands out a copy, so changing it does not touch the store; setAcPtRewardInfo() is the way to
// mark a box as opened.
std::optional<AchievementBox> GameClientLibUtil::getAcPtRewardInfo(int64_t id) const
{
    for (const auto& box : theHallDataMgr().achievementBoxReward)
        if (box.Id.value == id)
            return box;
    return std::nullopt;
}

void GameClientLibUtil::setAcPtRewardInfo(int64_t id, bool opened)
{
    for (auto& box : theHallDataMgr().achievementBoxReward) {
        if (box.Id.value == id) {
            // Changes the stored box in place, through the reference, and stops at the first
            // match. An unknown id changes nothing and is not reported.
            box.IsOpened = opened;
            return;
        }
    }
}

} // namespace hall
