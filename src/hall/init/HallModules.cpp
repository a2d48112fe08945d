/*
 * Fills the module registry with the hall's managers and screens, pairing a name with a function
 * that supplies the object. Code elsewhere, such as the URL commands, asks for a screen by name
 * and interface type and so needs no include of the concrete layer. Managers are handed out as the
 * objects their accessors return, while screens come from their class's own create, open or show
 * function. An entry's name, interface type and factory parameters together form the contract with
 * the callers, so a change to one of them has to be made on both sides.
 */
#include "hall/init/HallModules.h"

#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/ToastService.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/controller/RoomController.h"
#include "hall/core/AppShare.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/TmClientLogic.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/AddresseeInfoLayer.h"
#include "hall/ui/BindMobileLayer.h"
#include "hall/ui/BindTipLayer.h"
#include "hall/ui/CheckVerLayer.h"
#include "hall/ui/ActivityLayer.h"
#include "hall/ui/CloseLayer.h"
#include "hall/ui/ContactInviteLayer.h"
#include "hall/ui/ContactLayer.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "hall/ui/ExchangeLayer.h"
#include "hall/ui/AuctionHouseLayer.h"
#include "hall/ui/AuctionOrderInfoLayer.h"
#include "hall/ui/AuctionPurchaseLayer.h"
#include "hall/ui/AuctionSellOptionLayer.h"
#include "hall/ui/AuctionSellSuccessLayer.h"
#include "hall/ui/GameBoxHallScene.h"
#include "hall/ui/GameBoxLayer.h"
#include "hall/ui/GameBoxListLayer.h"
#include "hall/ui/GameBoxMiniHallLayer.h"
#include "hall/ui/BankLayer.h"
#include "hall/ui/BankLoginLayer.h"
#include "hall/ui/FirstRechargeLayer.h"
#include "hall/ui/GameLimitRechargeLayer.h"
#include "hall/ui/GetReliefLayer.h"
#include "hall/ui/GuideLayer.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/InviteCodeLayer.h"
#include "hall/ui/LoginLayer.h"
#include "hall/ui/LoginScene.h"
#include "hall/ui/LotteryLayer.h"
#include "hall/ui/MailDetailLayer.h"
#include "hall/ui/MatchInfoLayer.h"
#include "hall/ui/MatchPrepareLayer.h"
#include "hall/ui/MatchScene.h"
#include "hall/ui/MatchTimerLayer.h"
#include "hall/ui/MessageLayer.h"
#include "hall/ui/ModifyPwdLayer.h"
#include "hall/ui/MoreGameLayer.h"
#include "hall/ui/NoviceBootLayer.h"
#include "hall/ui/PlazaMessageLayer.h"
#include "hall/ui/PreferentialRechargeLayer.h"
#include "hall/ui/PrizeDetailLayer.h"
#include "hall/ui/PropGuideLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargePayLayer.h"
#include "hall/ui/PropDetailsLayer.h"
#include "hall/ui/RechargeLayer.h"
#include "hall/ui/RechargeScene.h"
#include "hall/ui/RenameLayer.h"
#include "hall/ui/RankListLayer.h"
#include "hall/ui/SettingLayer.h"
#include "hall/ui/SignInLayer.h"
#include "hall/ui/ShareSelectLayer.h"
#include "hall/ui/TaskLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UpGradeAccountLayer.h"
#include "hall/ui/UpGradeAccountVerifyLayer.h"
#include "hall/ui/UserFaceLayer.h"
#include "hall/ui/UserInfoLayer.h"
#include "hall/ui/WebLayer2.h"
#include "hall/ui/WebViewLayer.h"

namespace hall {

namespace {

// Puts the UIBehave prefix and a dot before the name. The URL commands leave this prefix out when
// they ask for a screen, as in "ui.RenameLayer".
std::string hallName(std::string_view name) { return std::string(UIBehave) + "." + std::string(name); }

// A manager is the start-up's own object; the registry hands it out without owning it.
template <class T>
void addManager(ModuleRegistry& registry, std::string name, T& (*accessor)())
{
    // This shared_ptr constructor takes its ownership from an empty pointer and its address from
    // the manager. The result is non-null but has no owner count, so dropping the last copy
    // deletes nothing. The accessor is called inside the factory, so a manager is not touched by
    // the act of writing its entry.
    registry.addModule<T>(std::move(name), [accessor] { return std::shared_ptr<T>(std::shared_ptr<void>(), &accessor()); });
}

} // namespace

// Takes the registry by reference and only adds to it. Screens with no calls of their own beyond
// being shown go in as plain Screen; the others go in under the interface their openers work with.
void registerModules(ModuleRegistry& registry)
{
    // This name is written out in full and does not go through hallName(), so it must be asked for
    // without the UIBehave prefix.
    addManager<GameClientLibUtil>(registry, "hall.common.GameClientLibUtil", theGameClientLibUtil);
    addManager<HallConfigMgr>(registry, hallName("config.ConfigMgr"), theHallConfigMgr);
    addManager<TmApiClient>(registry, hallName("core.TmApiClient"), theTmApiClient);
    addManager<TmApiRequest>(registry, hallName("core.TmApiRequest"), theTmApiRequest);
    addManager<TmAppHelper>(registry, hallName("core.TmAppHelper"), theTmAppHelper);
    addManager<AppShare>(registry, hallName("core.AppShare"), theAppShare);
    // Asking for this name gives the same object that theTmClientLogic() returns, so state such as
    // the ticker and the URL handler is shared by both ways of reaching it.
    addManager<TmClientLogic>(registry, hallName("core.TmClientLogic"), theTmClientLogic);
    addManager<RoomController>(registry, hallName("controller.RoomController"), theRoomController);
    addManager<AudioMgr>(registry, hallName("mgrs.AudioMgr"), theAudioMgr);
    addManager<HallDataMgr>(registry, hallName("mgrs.HallDataMgr"), theHallDataMgr);
    addManager<HallEventMgr>(registry, hallName("mgrs.HallEventMgr"), theHallEventMgr);
    addManager<PayEventMgr>(registry, hallName("mgrs.PayEventMgr"), thePayEventMgr);

    // The opener has to pass the returning flag, which goes on to LoginScene unchanged.
    registry.addScreen<LoginSceneScreen>(hallName("ui.LoginScene"), [](bool returning) { return LoginScene::create(returning); });
    registry.addScreen<Screen>(hallName("ui.LoginLayer"), [] { return LoginLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.ModifyPwdLayer"), [] { return ModifyPwdLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.UpGradeAccountLayer"), [] { return UpGradeAccountLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.UpGradeAccountVerifyLayer"), [] { return UpGradeAccountVerifyLayer::create(); });
    // goto_rename opens this one as a plain Screen: it adds the node to the running scene and
    // calls nothing else on it.
    registry.addScreen<Screen>(hallName("ui.RenameLayer"), [] { return RenameLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.UserFaceLayer"), [] { return UserFaceLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.InviteCodeLayer"), [] { return InviteCodeLayer::create(); });
    registry.addScreen<RechargeLayerScreen>(hallName("ui.RechargeLayer"), [] { return RechargeLayer::create(); });
    // goto_recharge needs this interface to choose the diamond, zc or item panel after the scene
    // is made. RechargeLayer above is a separate entry with a separate interface.
    registry.addScreen<RechargeSceneScreen>(hallName("ui.RechargeScene"), [] { return RechargeScene::create(); });
    // The item arrives as a shared pointer by value and is moved on, which passes the caller's
    // share along without another change of the reference count.
    registry.addScreen<PropDetailsScreen>(hallName("ui.PropDetailsLayer"), [](std::shared_ptr<host::ItemPrototype> item) {
        return PropDetailsLayer::create(std::move(item));
    });
    // The second product is optional, so an opener with a single product to sell passes nullopt
    // for it. Both are taken by value and moved into the layer's create function.
    registry.addScreen<RechargePayScreen>(hallName("ui.RechargePayLayer"),
                                          [](RechargeProduct product, std::optional<RechargeProduct> chained) {
                                              return RechargePayLayer::create(std::move(product), std::move(chained));
                                          });
    registry.addScreen<PropGuideScreen>(hallName("ui.PropGuideLayer"), [] { return PropGuideLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.TaskLayer"), [] { return TaskLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.GetReliefLayer"), [] { return GetReliefLayer::create(); });
    registry.addScreen<BankScreen>(hallName("ui.BankLayer"), [] { return BankLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.BankLoginLayer"), [] { return BankLoginLayer::create(); });
    // The offer is optional: an opener that has not read one passes nullopt, and the layer's
    // create function receives that as it is.
    registry.addScreen<PreferentialRechargeScreen>(hallName("ui.PreferentialRechargeLayer"),
                                                   [](std::optional<OfferFiles::Read<PreferentialOffer>> offer) {
                                                       return PreferentialRechargeLayer::create(std::move(offer));
                                                   });
    registry.addScreen<GameLimitRechargeScreen>(hallName("ui.GameLimitRechargeLayer"), [] { return GameLimitRechargeLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.FirstRechargeLayer"), [] { return FirstRechargeLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.LotteryLayer"), [] { return LotteryLayer::create(); });
    registry.addScreen<BindMobileScreen>(hallName("ui.BindMobileLayer"), [] { return BindMobileLayer::create(); });
    // The id is a plain number with no empty form, so an opener must always supply one.
    registry.addScreen<AddresseeInfoScreen>(hallName("ui.AddresseeInfoLayer"), [](int64_t id) { return AddresseeInfoLayer::create(id); });
    // goto_exchange calls showWithPrize, showWithRecord or showWithAward through this interface,
    // so the type named here must stay the one it asks for.
    registry.addScreen<ExchangeScreen>(hallName("ui.ExchangeLayer"), [] { return ExchangeLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.AuctionHouseLayer"), [] { return AuctionHouseLayer::create(); });
    // The order and the link to the auction house are both moved on, so the lambda keeps neither
    // after the layer is made.
    registry.addScreen<AuctionPurchaseScreen>(hallName("ui.AuctionPurchaseLayer"), [](AuctionOrder order, AuctionHouseLink house) {
        return AuctionPurchaseLayer::createWithData(std::move(order), std::move(house));
    });
    // This layer gets the order alone, while the purchase, sell option and sell success layers
    // also take a link to the auction house.
    registry.addScreen<AuctionOrderInfoScreen>(hallName("ui.AuctionOrderInfoLayer"),
                                               [](AuctionOrder order) { return AuctionOrderInfoLayer::createWithData(std::move(order)); });
    registry.addScreen<AuctionSellOptionScreen>(hallName("ui.AuctionSellOptionLayer"), [](AuctionPackageItem item, AuctionHouseLink house) {
        return AuctionSellOptionLayer::createWithData(std::move(item), std::move(house));
    });
    // What is passed here is a code as text, not the order or the item that the other auction
    // layers take.
    registry.addScreen<AuctionSellSuccessScreen>(hallName("ui.AuctionSellSuccessLayer"), [](std::string code, AuctionHouseLink house) {
        return AuctionSellSuccessLayer::createWithData(std::move(code), std::move(house));
    });
    // The prize id may be absent but the template id may not, so an opener without a particular
    // prize still has to name the template.
    registry.addScreen<PrizeDetailScreen>(hallName("ui.PrizeDetailLayer"), [](std::optional<int64_t> prizeId, int64_t templateId) {
        return PrizeDetailLayer::create(prizeId, templateId);
    });
    // Detail and prize id are optional independently of each other. The detail is moved because it
    // is a record; the id is a small number and is simply copied.
    registry.addScreen<BindTipScreen>(hallName("ui.BindTipLayer"),
                                      [](std::optional<PrizeDetailInfo> detail, std::optional<int64_t> prizeId) {
                                          return BindTipLayer::create(std::move(detail), prizeId);
                                      });
    // The mask colour is optional, and nullopt is passed through so that the layer itself deals
    // with its absence.
    registry.addScreen<RewardsScreen>(hallName("ui.ReceiveRewardsLayer"),
                                      [](RewardList rewards, std::optional<engine::Color4B> mask) {
                                          return ReceiveRewardsLayer::create(std::move(rewards), mask);
                                      });
    // The layer comes from open() and not create(), and takes the id of the game whose download it
    // shows.
    registry.addScreen<DownloadScreen>(hallName("ui.DownloadProgressLayer"),
                                       [](int64_t gameId) { return DownloadProgressLayer::open(gameId); });
    // This entry is a module and not a screen: the name ends in ToastLayer, but what is handed out
    // is a ToastService, and it must be asked for as that type. The outer lambda builds the
    // service and the inner one runs for each toast, so users of the service need not know
    // ToastLayer.
    registry.addModule<ToastService>(hallName("ui.ToastLayer"), [] {
        return std::make_shared<ToastService>(
            ToastService{[](std::string_view text, double seconds) { ToastLayer::show(text, seconds); }});
    });
    // This web view is created without an address, so its opener has to supply the page through
    // the WebViewScreen interface.
    registry.addScreen<WebViewScreen>(hallName("ui.WebViewLayer"), [] { return WebViewLayer::create(); });
    // In contrast to WebViewLayer, the address, size and name are all given at the start, and the
    // layer comes from show().
    registry.addScreen<WebLayer2Screen>(hallName("ui.WebLayer2"),
                                        [](std::string url, float width, float height, std::string name) {
                                            return WebLayer2::show(url, width, height, name);
                                        });
    registry.addScreen<ShareSelectScreen>(hallName("ui.ShareSelectLayer"), [] { return ShareSelectLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.SettingLayer"), [] { return SettingLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.HallScene"), [] { return HallScene::create(); });
    registry.addScreen<Screen>(hallName("ui.MoreGameLayer"), [] { return MoreGameLayer::create(); });
    registry.addScreen<NoviceBootScreen>(hallName("ui.NoviceBootLayer"), [] { return NoviceBootLayer::create(); });
    // goto_userInfo asks for this screen, picks its page and only then adds it to the scene, so
    // creating the layer must not depend on its being in a scene already.
    registry.addScreen<UserInfoScreen>(hallName("ui.UserInfoLayer"), [] { return UserInfoLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.CheckVerLayer"), [] { return CheckVerLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.CloseLayer"), [] { return CloseLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.GuideLayer"), [] { return GuideLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.GameBoxHallScene"), [] { return GameBoxHallScene::create(); });
    // The three game box layers with data take a number that means different things: a page here
    // and in GameBoxListLayer, a game id in GameBoxMiniHallLayer. An int converts to int64_t
    // silently, so the compiler will not catch a mix-up there.
    registry.addScreen<GameBoxLayerScreen>(hallName("ui.GameBoxLayer"), [](int page) { return GameBoxLayer::createWithData(page); });
    registry.addScreen<GameBoxMiniHallScreen>(hallName("ui.GameBoxMiniHallLayer"),
                                              [](int64_t gameId) { return GameBoxMiniHallLayer::createWithData(gameId); });
    registry.addScreen<GameBoxListScreen>(hallName("ui.GameBoxListLayer"),
                                          [](int page) { return GameBoxListLayer::createWithData(page); });
    registry.addScreen<Screen>(hallName("ui.SignInLayer"), [] { return SignInLayer::create(); });
    registry.addScreen<ActivityScreen>(hallName("ui.ActivityLayer"), [] { return ActivityLayer::create(); });
    registry.addScreen<Screen>(hallName("ui.RankListLayer"), [] { return RankListLayer::create(); });
    registry.addScreen<ContactScreen>(hallName("ui.ContactLayer"), [] { return ContactLayer::create(); });
    registry.addScreen<ContactInviteScreen>(hallName("ui.ContactInviteLayer"), [] { return ContactInviteLayer::create(); });
    // goto_message uses this interface to choose between messages and mail. The lobby message
    // screen that goto_plazaMessage opens is a different entry, registered below as a plain
    // Screen.
    registry.addScreen<MessageScreen>(hallName("ui.MessageLayer"), [] { return MessageLayer::create(); });
    // The mail is taken by value and moved on, so the opener's own record is left as it was unless
    // the opener moves it in.
    registry.addScreen<MailDetailScreen>(hallName("ui.MailDetailLayer"), [](MailRecord mail) { return MailDetailLayer::create(std::move(mail)); });
    // The module's file name is spelt so.
    registry.addScreen<Screen>(hallName("ui.PlazaMeaasgeLayer"), [] { return PlazaMessageLayer::create(); });
    // The scene is created without a daemon, unlike the three match layers after it.
    registry.addScreen<MatchSceneScreen>(hallName("ui.MatchScene"), [] { return MatchScene::create(); });
    // The info, prepare and timer layers share one interface and one factory signature, so an
    // opener can switch between them by name alone. The daemon comes as a shared pointer, which
    // lets several of these layers work with the same one.
    registry.addScreen<MatchScreen>(hallName("ui.MatchInfoLayer"),
                                    [](std::shared_ptr<MatchRoomDaemon> d) { return MatchInfoLayer::create(std::move(d)); });
    registry.addScreen<MatchScreen>(hallName("ui.MatchPrepareLayer"),
                                    [](std::shared_ptr<MatchRoomDaemon> d) { return MatchPrepareLayer::create(std::move(d)); });
    registry.addScreen<MatchScreen>(hallName("ui.MatchTimerLayer"),
                                    [](std::shared_ptr<MatchRoomDaemon> d) { return MatchTimerLayer::create(std::move(d)); });
}

} // namespace hall
