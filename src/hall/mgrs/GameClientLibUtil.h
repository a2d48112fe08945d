// The hall's table of small shared operations, reached as theGameClientLibUtil() and, under
// its other name, thePUtil(): both are the same object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

#include "hall/common/RewardEntry.h"
#include "hall/common/TextUtil.h"

namespace engine {
class Node;
class ScrollView;
class Sprite;
} // namespace engine

namespace host {
class GameTreeNode;
class WaitingLayer;
} // namespace host

namespace hall {

struct AchievementBox;

class GameClientLibUtil {
public:
    using Json = nlohmann::json;

    struct ItemPrototypeInfo {
        std::string name;
        int imageId = 0;
    };
    // The host's item prototypes, looked up by id.
    using ItemLookup = std::function<std::optional<ItemPrototypeInfo>(int64_t id)>;

    struct IconAndName {
        std::string icon;
        std::string name;
        bool operator==(const IconAndName&) const = default;
    };

    void setItemLookup(ItemLookup lookup) { m_itemLookup = std::move(lookup); }

    // UI tree and layout
    static std::shared_ptr<engine::Node> seekChildByName(const std::shared_ptr<engine::Node>& root,
                                                         std::string_view name);
    // Lays the view's children out in an even grid ("Horizontally": rows of perLine filled
    // top down; "Vertically": columns filled left to right) and sizes the inner container.
    static void alignItemsWithAverage(engine::ScrollView& scrollView, const engine::Node& itemModel,
                                      std::string_view direction, int perLine,
                                      std::optional<float> gap = std::nullopt,
                                      std::optional<float> factor = std::nullopt);
    static void setAllChildCascadeColorAndCascadeOpacityEnabled(engine::Node& node);
    // The image scaled to the mask's size and cut to the mask's shape (round avatars); none
    // when the mask is missing.
    static std::shared_ptr<engine::Sprite> createCircleSprite(const std::string& imagePath,
                                                              const std::string& maskPath);
    static void copyLayoutComponent(engine::Node* target, engine::Node* source);
    static void setProcessPercent(engine::Node& widget, float percent);
    // Calls onKeyBack when the back key is released, for as long as the node lives.
    static void registerKeyBackEvent(engine::Node& node, std::function<void()> onKeyBack);
    // One shared waiting layer for the whole app, put up on a node or taken down.
    void showWaitingLayer(engine::Node& node, bool show);

    // Numbers and text (see TextUtil)
    static TextUtil::WealthDisplay wealthConvertion(int64_t amount) { return TextUtil::wealthConvertion(amount); }
    static TextUtil::ResolvedNumber resolveNumber(int64_t n) { return TextUtil::resolveNumber(n); }
    static std::string getShortName(std::string_view text, int maxWidth = 12) { return TextUtil::getShortName(text, maxWidth); }
    static std::string getShortName(std::string_view text, int maxWidth, int cutWidth) { return TextUtil::getShortName(text, maxWidth, cutWidth); }
    static std::vector<std::string> StringSplit(std::string_view text, std::string_view sep, bool keepEmpty = false, bool keepSeparators = false) { return TextUtil::StringSplit(text, sep, keepEmpty, keepSeparators); }
    static std::string encodeUrl(std::string_view text) { return TextUtil::encodeUrl(text); }
    static std::string decodeUrl(std::string_view text) { return TextUtil::decodeUrl(text); }
    static std::map<std::string, std::string> parseKeyValueString(std::string_view text) { return TextUtil::parseKeyValueString(text); }
    static bool isGameTreeHide(std::string_view blackChannels, std::string_view channel) { return TextUtil::isGameTreeHide(blackChannels, channel); }
    static double calProcessPercent(double value, double total) { return TextUtil::calProcessPercent(value, total); }

    // Files: a missing, empty or broken file gives an empty result and one log line naming it.
    static Json readJsonToTable(std::string_view path);
    static std::unique_ptr<pugi::xml_document> loadXml(std::string_view path);

    // Rewards
    static void rewardConfig(RewardList& list, int64_t amount, std::string img, std::string name, bool ignoreImg) { TextUtil::rewardConfig(list, amount, std::move(img), std::move(name), ignoreImg); }
    static void mailRewardConfig(RewardList& list, int64_t amount, std::string img, std::string name, bool ignoreImg, int type, int64_t id) { TextUtil::mailRewardConfig(list, amount, std::move(img), std::move(name), ignoreImg, type, id); }
    IconAndName getRewardIconPathAndName(int type, int64_t id, std::string_view name = {}) const;
    IconAndName getPackagesIconAndName(int type, int64_t id, std::string_view name = {}) const;

    // In-game limited-recharge window (Hall.GameLimitRechargeSwitch)
    void resetGameRechargeTime();
    struct LimitRechargeBool {
        bool inWindow = false;
        bool bought = false;
    };
    LimitRechargeBool getGameLimitRechargeBool() const;
    int64_t getGameLimitTime() const;

    // The economy screens' offer dialogs, made here and put on the running scene.
    struct OfferDialogs {
        std::function<std::shared_ptr<engine::Node>(const Json& offer, bool inGame)> preferential;
        std::function<std::shared_ptr<engine::Node>(const std::string& tipText)> limited;
    };
    void setOfferDialogs(OfferDialogs dialogs) { m_offerDialogs = std::move(dialogs); }

    // The daily preferential-recharge offer: counts the day's offers and shows the one due (at
    // z-order 3); false when the offer list is empty.
    bool showPreRechargeLayer(bool inGame);
    // The limited-recharge dialog with its tip line, at z-order 5.
    void showGameLimitRechargeLayer(const std::string& tipText);

    // Game and room
    static bool checkInGame();
    // What a room change needs from the room controller and the client logic.
    struct RoomChange {
        std::function<bool(int64_t gameId)> gameUpToDate;
        std::function<void(const std::shared_ptr<host::GameTreeNode>& node)> quickStart;
        std::function<void(int64_t gameId)> showDownloadProgress;
    };
    void setRoomChange(RoomChange hooks) { m_roomChange = std::move(hooks); }
    bool ExchangeGameRoom(std::optional<int64_t> roomId = std::nullopt);

    // Plug-in dialogs: a new lottery wheel or long sign-in dialog of its package (the 64-bit
    // build's module when the host runs 64-bit); none when the package is not there.
    static std::shared_ptr<engine::Node> requireLottery();
    static std::shared_ptr<engine::Node> requireSignIn();

    // Achievements
    static std::string getAchievementImg(int64_t id) { return TextUtil::getAchievementImg(id); }
    std::optional<AchievementBox> getAcPtRewardInfo(int64_t id) const;
    void setAcPtRewardInfo(int64_t id, bool opened);

    // Clock and date, replaceable in tests.
    std::function<int64_t()> now;
    std::function<std::string()> today; // the local date as "%x"

    GameClientLibUtil();

private:
    IconAndName itemIconAndName(int64_t id) const;
    IconAndName prizeIconAndName(int64_t id) const;

    ItemLookup m_itemLookup;
    RoomChange m_roomChange;
    OfferDialogs m_offerDialogs;
    std::weak_ptr<host::WaitingLayer> _waitingLayer;
};

GameClientLibUtil& theGameClientLibUtil();
GameClientLibUtil& thePUtil();

} // namespace hall
