// The kinds of screen and module the hall opens by name, with the operations its callers use on
// each. The screens themselves belong to their own subsystems (login, hall scene, economy,
// social, plug-ins); callers hold only these kinds, so no caller needs a screen's class and no
// layer includes one above it. A screen is an engine node too: nodeOf() gives it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Color.h"
#include "hall/common/AuctionRecords.h"
#include "hall/common/MailRecords.h"
#include "hall/common/PrizeRecords.h"
#include "hall/common/RewardEntry.h"
#include "hall/common/OfferFiles.h"
#include "hall/common/RechargeProduct.h"
#include "host/StrStrMap.h"

namespace engine {
class Node;
}

namespace host {
class ContactUser;
class ItemPrototype;
class GameTreeNode;
class RoomInfo;
} // namespace host

namespace hall {

class MatchRoomDaemon;

// A screen with no operations of its own (plain dialogs, scenes, pop-up modules).
struct Screen {
    using Make = std::function<std::shared_ptr<Screen>()>;
    virtual ~Screen() = default;
};

// The node a screen is, to add to a scene or run as one; null for none.
std::shared_ptr<engine::Node> nodeOf(const std::shared_ptr<Screen>& screen);

template <class Self, class... Args>
struct ScreenKind : Screen {
    using Make = std::function<std::shared_ptr<Self>(Args...)>;
};

// ui.LoginScene: made with false at app start, with true when the hall returns to the login.
struct LoginSceneScreen : ScreenKind<LoginSceneScreen, bool> {};

// ui.UserInfoLayer: shows no page until one of these.
struct UserInfoScreen : ScreenKind<UserInfoScreen> {
    virtual void showWithUserCenter() = 0;
    virtual void showWithPackage() = 0;
    virtual void showWithAchievement() = 0;
};

// ui.MatchInfoLayer, ui.MatchPrepareLayer, ui.MatchTimerLayer: made with the room's daemon.
struct MatchScreen : ScreenKind<MatchScreen, std::shared_ptr<MatchRoomDaemon>> {};

// ui.MatchScene: the tournament list of a category node, laid over the hall.
struct MatchSceneScreen : ScreenKind<MatchSceneScreen> {
    virtual void setTreeNodeInfo(const std::shared_ptr<host::GameTreeNode>& node) = 0;
};

// ui.RechargeScene: opens on its wealth panel.
struct RechargeSceneScreen : ScreenKind<RechargeSceneScreen> {
    virtual void showDiamondPanel() = 0;
    virtual void showZCPanel() = 0;
    virtual void showItemPanel() = 0;
};

// ui.RechargeLayer
struct RechargeLayerScreen : ScreenKind<RechargeLayerScreen> {
    virtual void showWithDiamond() = 0;
};

// ui.RechargePayLayer: the pay channel chooser for a product; with a chained product the payment
// tops up ZC for it and the chooser says so.
struct RechargePayScreen : ScreenKind<RechargePayScreen, RechargeProduct, std::optional<RechargeProduct>> {};

// ui.PropGuideLayer: the one-time hint of what a received thing (reward kind, item id) is for.
struct PropGuideScreen : ScreenKind<PropGuideScreen> {
    virtual void setPropInfo(int type, int64_t itemId) = 0;
};

// plugin.tmPluginNewLottery.src[.64bit].NewLotteryLayer: the hall's prize wheel, made with its
// mask colour (none: the standard dim) and lottery type (0 the daily wheel, 1 the collection
// wheel); the caller adds it.
struct LotteryScreen : ScreenKind<LotteryScreen, std::optional<engine::Color4B>, int> {};

// ui.BankLayer
struct BankScreen : ScreenKind<BankScreen> {
    virtual void setBankWealth(int64_t wealth) = 0;
};

// ui.BindMobileLayer
struct BindMobileScreen : ScreenKind<BindMobileScreen> {
    virtual void showWithSysProperty(const std::shared_ptr<host::RoomInfo>& room) = 0;
    virtual void showWithExchange() = 0;
};

// ui.AddresseeInfoLayer: the delivery address form, made with the award's template id (award
// mode); the caller adds it to its own dialog.
struct AddresseeInfoScreen : ScreenKind<AddresseeInfoScreen, int64_t> {
    // Prize mode: the id is an owned prize's.
    virtual void showWithPrize() = 0;
};

// ui.PrizeDetailLayer: made with the owned prize's id (none for an award) and the template id;
// the caller adds it to its own dialog.
struct PrizeDetailScreen : ScreenKind<PrizeDetailScreen, std::optional<int64_t>, int64_t> {
    virtual void showWithAward() = 0;
    virtual void setPrizeTicket(int64_t price) = 0;
};

// ui.BindTipLayer: the claim of an owned prize, made with its detail and id (or none).
struct BindTipScreen : ScreenKind<BindTipScreen, std::optional<PrizeDetailInfo>, std::optional<int64_t>> {
    virtual void showTipPanel() = 0;
    virtual void showConfirmPanel() = 0;
};

// ui.ExchangeLayer
struct ExchangeScreen : ScreenKind<ExchangeScreen> {
    virtual void showWithAward() = 0;
    virtual void showWithPrize() = 0;
    virtual void showWithRecord() = 0;
};

// What the auction house's own dialogs call back into it; they hold it weakly (none: they call
// nothing).
struct AuctionHouseCalls {
    virtual ~AuctionHouseCalls() = default;
    // A purchase went through: the row whose purchase dialog was opened last goes.
    virtual void onPaySuccessCallback() = 0;
    // Reloads the package page.
    virtual void refreshMinePackage() = 0;
};
using AuctionHouseLink = std::weak_ptr<AuctionHouseCalls>;

// ui.AuctionHouseLayer (a plain Screen) opens on its search page. Its dialogs: ui.AuctionPurchaseLayer
// and ui.AuctionOrderInfoLayer with an order, ui.AuctionSellOptionLayer with a package item,
// ui.AuctionSellSuccessLayer with the new order code; the house adds them to itself.
struct AuctionPurchaseScreen : ScreenKind<AuctionPurchaseScreen, AuctionOrder, AuctionHouseLink> {};
struct AuctionOrderInfoScreen : ScreenKind<AuctionOrderInfoScreen, AuctionOrder> {};
struct AuctionSellOptionScreen : ScreenKind<AuctionSellOptionScreen, AuctionPackageItem, AuctionHouseLink> {};
struct AuctionSellSuccessScreen : ScreenKind<AuctionSellSuccessScreen, std::string, AuctionHouseLink> {};

// ui.PreferentialRechargeLayer: made with one offer entry, or none.
struct PreferentialRechargeScreen : ScreenKind<PreferentialRechargeScreen, std::optional<OfferFiles::Read<PreferentialOffer>>> {
    virtual void setInGame(bool inGame) = 0;
};

// ui.GameLimitRechargeLayer
struct GameLimitRechargeScreen : ScreenKind<GameLimitRechargeScreen> {
    virtual void setTipText(const std::string& text) = 0;
};

// ui.MessageLayer: opens on its notice tab; these choose a tab.
struct MessageScreen : ScreenKind<MessageScreen> {
    virtual void showWithMessage() = 0;
    virtual void showWithMail() = 0;
};

// ui.MailDetailLayer: made with the mail it shows.
struct MailDetailScreen : ScreenKind<MailDetailScreen, MailRecord> {};

// ui.ContactInviteLayer
struct ContactInviteScreen : ScreenKind<ContactInviteScreen> {
    virtual void setGameBoxContactInfo(const std::shared_ptr<host::ContactUser>& contact, const std::string& gameName,
                                       int64_t boxId) = 0;
};

// ui.ContactLayer: the contact centre; shows no tab until one of these.
struct ContactScreen : ScreenKind<ContactScreen> {
    virtual void showWithRecommend() = 0;
    virtual void showWithMyContact() = 0;
    virtual void showWithApply() = 0;
};

// ui.ActivityLayer: the activity list; showWithId selects an activity as its button would.
struct ActivityScreen : ScreenKind<ActivityScreen> {
    virtual void showWithId(int64_t activityId) = 0;
};

// ui.WebViewLayer: the in-app browser; it loads the address after its own checks.
struct WebViewScreen : ScreenKind<WebViewScreen> {
    virtual void loadURL(const std::string& url) = 0;
};

// ui.PropDetailsLayer: an item's details with its purchase, made with the item's prototype.
struct PropDetailsScreen : ScreenKind<PropDetailsScreen, std::shared_ptr<host::ItemPrototype>> {};

// ui.ReceiveRewardsLayer: made with the rewards and a mask colour, or none.
struct RewardsScreen : ScreenKind<RewardsScreen, RewardList, std::optional<engine::Color4B>> {};

// ui.DownloadProgressLayer: the game's one download dialog, on the running scene.
struct DownloadScreen : ScreenKind<DownloadScreen, int64_t> {};
// Opens it (or keeps the one open) for a game.
void openDownloadDialog(int64_t gameId);

// ui.WebLayer2: a framed page (address, width, height, node name), put on the running scene.
struct WebLayer2Screen : ScreenKind<WebLayer2Screen, std::string, float, float, std::string> {};

// ui.ShareSelectLayer: where a prepared share goes (WeChat friends or Moments).
struct ShareSelectScreen : ScreenKind<ShareSelectScreen> {
    using Record = host::StrStrMap;
    using Callback = std::function<void(int code, const std::string& message)>;
    virtual void setWechatShareInfo(Record record, Callback callback) = 0;
    virtual void setWCMomentsShareInfo(Record record, Callback callback) = 0;
};

// A hall bar button of a plug-in package ("plugin.tmPlugin<Name>[Ex].src.[64bit.]<Name>BtnLayer").
// Making one has no effect: bars make test instances and drop them; a button registers what it
// needs when it enters the scene.
struct PluginBtnScreen : ScreenKind<PluginBtnScreen> {
    virtual bool isShowBtn() = 0;
};

// ui.NoviceBootLayer: the first-run guide; shows no page until one of these.
struct NoviceBootScreen : ScreenKind<NoviceBootScreen> {
    virtual void showWithFirstPage() = 0;
    virtual void showWithSecondPage() = 0;
    virtual void showWithSecondPageAndRewards() = 0;
};

// ui.GameBoxMiniHallLayer: the private-table choice dialog of a game (createWithData).
struct GameBoxMiniHallScreen : ScreenKind<GameBoxMiniHallScreen, int64_t> {};

// ui.GameBoxLayer: the private-table create (page 0) and join (page 1) dialog; the caller adds it.
struct GameBoxLayerScreen : ScreenKind<GameBoxLayerScreen, int> {
    // The create page offers these games instead of the private-table game list (empty: that list).
    virtual void setGameList(const std::vector<int64_t>& gameIds) = 0;
};

// The rules chosen on a game's rule layer, passed on to the lobby after the game id.
struct GameBoxCreateInfo {
    int64_t boxRound = 0;
    int64_t baseScore = 0;
    std::string options; // comma-separated key=value pairs, passed through untouched
    int64_t duration = 0;
    int64_t payRule = 0;
    std::optional<int64_t> reqChairCount;
    std::optional<bool> reqCanStart;
};

// rules.uibehave_3.GameBoxRuleLayer<game id>: a game's rule page inside the create page, made once
// per dialog and game, then only shown and hidden.
struct GameBoxRuleLayerScreen : ScreenKind<GameBoxRuleLayerScreen> {
    virtual GameBoxCreateInfo getCreateBoxInfo() = 0;
    // The tip under the rules; none for a layer without one.
    virtual std::optional<std::string> getTipText() { return std::nullopt; }
};

// ui.GameBoxListLayer: my private tables (page 0) or the round records (page 1); the caller adds it.
struct GameBoxListScreen : ScreenKind<GameBoxListScreen, int> {};

// hallAds.src[.64bit].hallAds<Name>: an advert's own action.
struct AdsModuleScreen : ScreenKind<AdsModuleScreen> {
    virtual void approachTo() = 0;
};

// activities.uibehave_3.src[.64bit].ActivityRuleLayer<activity id>: an activity's page, built
// whole when made; the activity list adds it to its panel and only shows or hides it.
struct ActivityPageScreen : ScreenKind<ActivityPageScreen> {};

// Modules made once.

// lottery.approach_rule_<approach id>: one way to earn more draws, run by its row's go button.
struct LotteryApproachModule {
    virtual ~LotteryApproachModule() = default;
    virtual void approachTo() = 0;
};

// lottery.rule (the daily wheel), lottery.collection_rule: a wheel's rule text, shown unchanged.
struct LotteryRuleModule {
    std::string info;
};

// The extra-configuration plug-in (plugin.tmPluginHallExConfig.src[.64bit].init): loading it
// is all it does.
struct HallPluginModule {
    virtual ~HallPluginModule() = default;
};

// rules.uibehave_3.GameBoxGameList: the game ids that may be played at private tables.
struct GameBoxGameList {
    std::vector<int64_t> vaildGame;   // offered, in button order
    std::vector<int64_t> invaildGame = {}; // shown as disabled buttons after them
};

} // namespace hall
