#include "ScreenTour.h"

#include <nlohmann/json.hpp>

#include "ClientStartup.h"
#include "GuidePlayer.h"
#include "ScreenSeat.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameEventPayloads.h"
#include "cardgame/views/GameGuide.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/views/guide/GuideGameResult.h"
#include "cardgame/views/task/GameTaskLayer.h"
#include "cardgame/views/task/TaskManager.h"
#include "cardgame/views/task/TaskMoreGiftLayer.h"
#include "cardgame/views/task/TaskNewPlayer.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "hall/common/HallScreens.h"
#include "hall/init/HallStartup.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/RoomScene.h"
#include "plugin/tmPluginMonthCard/MonthCardLayer.h"
#include "host/ContactUser.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/ObjectMgr.h"
#include "host/PlazaController.h"
#include "sim/lobby/SimLobby.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <thread>
#include <vector>

namespace app {

namespace {

// Above every layer a screen puts up itself.
constexpr int kDialogZ = 100000;
// Pop-in animations are over by then.
constexpr double kSettleSeconds = 1.0;
// The hand's result drops in after a second and its details follow; it closes itself later.
constexpr double kResultSeconds = 2.0;
// The wager offer shows after 0.8 s and drops in for 0.5 s; an achievement's toast stays 3 s.
constexpr double kOfferSeconds = 1.5;
constexpr double kToastSeconds = 4.0;
// The fixture's private table and its room, walked as a friend room.
constexpr uint32_t kWalkedPrivateTable = 300001;
constexpr uint32_t kPrivateRoom = 21;
// A room whose table offers the card counter, on the room list's second tab.
constexpr const char* kCounterRoom = "room_12";
constexpr size_t kCounterRoomTab = 1;

using Registry = hall::ModuleRegistry;
using ScreenPtr = std::shared_ptr<hall::Screen>;

template <class Kind, class... Args>
auto made(Args... args)
{
    return [=](Registry& r, const std::string& name) -> ScreenPtr { return r.create<Kind>(name, args...); };
}

// An auction of the simulated lobby's seller 牌友乙 in one of its states.
hall::AuctionOrder sampleAuction(int status)
{
    hall::AuctionOrder o;
    o.ItemAuctionId = 3001;
    o.ItemAuctionCode = "TM100001";
    o.ItemAuctionName = "鲜花";
    o.AuctionCount = 10;
    o.AuctionPrice = 20000;
    o.AuctioneerId = 10002;
    o.AuctioneerNickname = "牌友乙";
    o.DealerId = status == 2 ? 20001 : 0;
    o.DealerNickName = status == 2 ? "游客" : "";
    o.AuctionStatus = status;
    o.DealTime = status == 2 ? "2026-12-20 21:15:08" : "";
    return o;
}

// The walk opens every screen of the hall's registry: those below with the data they are opened
// with here (the card game's id where they take a game), every other one with default arguments,
// as it shows before it is given data. So a new screen joins the walk, the audit and the contact
// sheet by being registered.
struct Dialog {
    const char* name;
    std::function<ScreenPtr(Registry&, const std::string&)> make;
};
const Dialog kDialogs[] = {
    {"ui.LoginLayer", made<hall::Screen>()},
    {"ui.ModifyPwdLayer", made<hall::Screen>()},
    {"ui.UpGradeAccountLayer", made<hall::Screen>()},
    {"ui.UpGradeAccountVerifyLayer", made<hall::Screen>()},
    {"ui.RenameLayer", made<hall::Screen>()},
    {"ui.UserFaceLayer", made<hall::Screen>()},
    {"ui.InviteCodeLayer", made<hall::Screen>()},
    {"ui.RechargeLayer", made<hall::RechargeLayerScreen>()},
    {"ui.RechargePayLayer", made<hall::RechargePayScreen>(hall::RechargeProduct{101, "6万金蛋", 6}, std::optional<hall::RechargeProduct>{})},
    {"ui.PropGuideLayer", made<hall::PropGuideScreen>()},
    {"ui.RechargeScene", made<hall::RechargeSceneScreen>()},
    {"ui.PropDetailsLayer", [](Registry& r, const std::string& name) -> ScreenPtr {
         return r.create<hall::PropDetailsScreen>(name, host::theObjectMgr().FindItemPrototype(7));
     }},
    {"ui.TaskLayer", made<hall::Screen>()},
    {"ui.GetReliefLayer", made<hall::Screen>()},
    {"ui.BankLoginLayer", made<hall::Screen>()},
    {"ui.BankLayer", made<hall::BankScreen>()},
    {"ui.PreferentialRechargeLayer", made<hall::PreferentialRechargeScreen>(std::optional<hall::OfferFiles::Read<hall::PreferentialOffer>>())},
    {"ui.GameLimitRechargeLayer", made<hall::GameLimitRechargeScreen>()},
    {"ui.FirstRechargeLayer", made<hall::Screen>()},
    {"ui.LotteryLayer", made<hall::Screen>()},
    {"ui.BindMobileLayer", made<hall::BindMobileScreen>()},
    {"ui.AddresseeInfoLayer", made<hall::AddresseeInfoScreen>(int64_t(1))},
    {"ui.ExchangeLayer", made<hall::ExchangeScreen>()},
    {"ui.PrizeDetailLayer", made<hall::PrizeDetailScreen>(std::optional<int64_t>(901), int64_t(109))},
    {"ui.AuctionHouseLayer", made<hall::Screen>()},
    {"ui.AuctionPurchaseLayer", made<hall::AuctionPurchaseScreen>(sampleAuction(1), hall::AuctionHouseLink{})},
    {"ui.AuctionOrderInfoLayer", made<hall::AuctionOrderInfoScreen>(sampleAuction(2))},
    {"ui.AuctionSellOptionLayer", made<hall::AuctionSellOptionScreen>(hall::AuctionPackageItem{201, "鲜花", 5}, hall::AuctionHouseLink{})},
    {"ui.AuctionSellSuccessLayer", made<hall::AuctionSellSuccessScreen>(std::string("TM100007"), hall::AuctionHouseLink{})},
    {"ui.BindTipLayer", made<hall::BindTipScreen>(std::optional<hall::PrizeDetailInfo>{}, std::optional<int64_t>{})},
    {"ui.ReceiveRewardsLayer", made<hall::RewardsScreen>(hall::RewardList{}, std::optional<engine::Color4B>{})},
    {"ui.DownloadProgressLayer", made<hall::DownloadScreen>(int64_t(230))},
    {"ui.WebViewLayer", made<hall::WebViewScreen>()},
    {"ui.ShareSelectLayer", made<hall::ShareSelectScreen>()},
    {"ui.SettingLayer", made<hall::Screen>()},
    {"ui.MoreGameLayer", made<hall::Screen>()},
    {"ui.UserInfoLayer", made<hall::UserInfoScreen>()},
    {"ui.CheckVerLayer", made<hall::Screen>()},
    {"ui.CloseLayer", made<hall::Screen>()},
    {"ui.GuideLayer", made<hall::Screen>()},
    {"ui.GameBoxLayer", made<hall::GameBoxLayerScreen>(0)},
    {"ui.GameBoxMiniHallLayer", made<hall::GameBoxMiniHallScreen>(int64_t(230))},
    {"ui.GameBoxListLayer", made<hall::GameBoxListScreen>(0)},
    {"ui.GameBoxHallScene", made<hall::Screen>()},
    {"ui.MatchScene", made<hall::MatchSceneScreen>()},
    {"ui.ContactLayer", [](Registry& r, const std::string& name) -> ScreenPtr {
         auto contacts = r.create<hall::ContactScreen>(name);
         if (contacts)
             contacts->showWithMyContact();
         return contacts;
     }},
    {"ui.SignInLayer", made<hall::Screen>()},
    {"ui.ActivityLayer", made<hall::ActivityScreen>()},
    {"ui.RankListLayer", made<hall::Screen>()},
    // The month card loads from the web API: walked once the cards on sale are in.
    {"plugin.tmPluginMonthCard.src.MonthCardLayer", [](Registry& r, const std::string& name) -> ScreenPtr {
         auto page = std::dynamic_pointer_cast<plugin::MonthCardLayer>(r.require<hall::Screen>(name));
         if (!page || !engine::Director::instance().getRunningScene())
             return page;
         engine::Director::instance().getRunningScene()->addChild(page, kDialogZ);
         engine::Director::instance().advance(0.5);
         using View = plugin::MonthCardLayer::View;
         auto loaded = [&] {
             return page->view() == View::Collect || page->view() == View::Message || page->findDescendantByName("buy_btn");
         };
         for (int i = 0; i < 2000000 && !loaded(); ++i) {
             engine::Director::instance().step(0);
             std::this_thread::yield();
         }
         return page;
     }},
    {"ui.ContactInviteLayer", [](Registry& r, const std::string& name) -> ScreenPtr {
         auto invite = r.create<hall::ContactInviteScreen>(name);
         auto inviter = std::make_shared<host::ContactUser>();
         inviter->id = 10002;
         inviter->nickname = "牌友乙";
         if (invite)
             invite->setGameBoxContactInfo(inviter, "TrelMoor", 300001);
         return invite;
     }},
};

engine::Director& director() { return engine::Director::instance(); }
// Screens with stops of their own (the start's login scene, the hall) and the bars' plug-in
// buttons, which are parts of the hall's bars rather than screens.
bool walkedElsewhere(std::string_view name)
{
    const std::string hall = std::string(hall::UIBehave) + ".";
    // The hall's prize wheel page is the card game's wheel (ui.LotteryLayer, walked) on the same layout.
    return name == hall + "ui.LoginScene" || name == hall + "ui.HallScene" || name.ends_with("BtnLayer") ||
           name.find(".64bit.") != std::string_view::npos || name == "plugin.tmPluginNewLottery.src.NewLotteryLayer";
}

std::shared_ptr<engine::Scene> running() { return director().getRunningScene(); }

void settle() { director().advance(kSettleSeconds); }

// The file-safe form of a name: letters, digits, '.', '-' and '_'.
std::string stopName(std::string name)
{
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            c = '_';
    return name;
}

class Walk {
public:
    Walk(ClientStartup& client, const StopVisitor& visit, std::string& error)
        : m_client(client), m_visit(visit), m_error(error)
    {
    }

    bool run()
    {
        return atLogin() && guestLogin() && atHallHome() && dialogs() && tutorial() && categoryAndRoomList() && table() &&
               counterTable() && privateTable() && scenes();
    }

private:
    bool fail(std::string why)
    {
        m_error = std::move(why);
        return false;
    }
    void stop(const std::string& name, std::shared_ptr<engine::Node> screen = nullptr)
    {
        auto scene = running();
        if (!scene)
            return;
        m_visited.insert(scene->getName());
        m_visit({stopName(name), scene, screen ? std::move(screen) : scene});
    }

    bool atLogin()
    {
        // The start-up's login scene takes over in the next frames.
        for (int i = 0; i < 10 && !(running() && running()->getName() == "LoginScene"); ++i)
            director().stepFrames(1);
        auto scene = running();
        if (!scene || scene->getName() != "LoginScene")
            return fail("the start-up shows no login scene");
        settle();
        stop("login");
        return true;
    }

    // The guest registration goes over real HTTP to the simulated web API server: frames run
    // without moving the driven clock until its answer is in.
    bool guestLogin()
    {
        auto guest = running()->findDescendantByName("guest_login_btn");
        if (!guest || !tapWhereShown(*guest))
            return fail("the login scene has no guest button to tap");
        for (int i = 0; i < 2000000 && !hall::HallScene::running(); ++i) {
            director().step(0);
            std::this_thread::yield();
        }
        if (!hall::HallScene::running())
            return fail("the guest login leads to no hall scene");
        settle();
        return true;
    }

    bool atHallHome()
    {
        if (auto guide = running()->getChildByName("NoviceBootLayer")) {
            stop("hall-home-first-run-guide", guide);
            auto toHall = guide->findDescendantByName("goto_hall_btn");
            if (!toHall || !tapWhereShown(*toHall))
                return fail("the first-run guide has no way into the hall");
            settle();
        }
        stop("hall-home");
        return true;
    }

    // Each dialog of the list, on the hall's home page; a scene is kept for the end.
    bool dialogs()
    {
        auto& registry = hall::HallStartup::current().modules();
        const std::string hallPrefix = std::string(hall::UIBehave) + ".";
        for (const std::string& name : registry.screenNames()) {
            if (walkedElsewhere(name))
                continue;
            const std::string shortName = name.starts_with(hallPrefix) ? name.substr(hallPrefix.size()) : name;
            auto listed = std::find_if(std::begin(kDialogs), std::end(kDialogs),
                                       [&](const Dialog& d) { return shortName == d.name; });
            auto scene = running();
            const auto before = scene->getChildren();
            auto node = hall::nodeOf(listed != std::end(kDialogs) ? listed->make(registry, name)
                                                                  : registry.createSample(name));
            if (!node)
                return fail(name + " makes nothing");
            if (auto other = std::dynamic_pointer_cast<engine::Scene>(node)) {
                m_scenes.emplace_back(shortName, other);
                continue;
            }
            if (!node->getParent())
                scene->addChild(node, kDialogZ);
            settle();
            if (running() != scene)
                return fail(name + " left the hall scene");
            stop("dialog-" + shortName, node);
            // Whatever the dialog put up goes with it.
            node->removeFromParent();
            for (const auto& child : std::vector(scene->getChildren()))
                if (std::find(before.begin(), before.end(), child) == before.end())
                    child->removeFromParent();
            director().stepFrames(2);
        }
        return true;
    }

    // The tutorial, asked for as the first-run guide asks, played to its end by its own player:
    // a stop at the first dark mask, hint and result; then the hall returns.
    bool tutorial()
    {
        hall::theTmClientLogic().processAppUrl("tmgame://goto_bootroom?");
        auto guide = [] { return std::dynamic_pointer_cast<TrelMoor::GameGuide>(running()); };
        for (int i = 0; i < 60 && !guide(); ++i)
            director().advance(0.1);
        if (!guide())
            return fail("the boot-room command opens no tutorial");
        using Overlay = TrelMoor::GameGuide::Overlay;
        const std::pair<Overlay, const char*> kinds[] = {{Overlay::Mask, "mask"}, {Overlay::Hint, "hint"}, {Overlay::Result, "result"}};
        std::set<Overlay> seen;
        GuidePlayer player;
        // Each stop before the player's next tap.
        for (int i = 0; i < 60000; ++i) {
            // The result once it can be closed, as the table's result stop.
            auto shown = [&](Overlay kind) {
                auto g = guide();
                if (!g || g->overlay() != kind)
                    return false;
                auto result = std::dynamic_pointer_cast<TrelMoor::GuideGameResult>(g->overlayNode());
                return kind != Overlay::Result || (result && result->isClosable());
            };
            for (const auto& [kind, name] : kinds)
                if (shown(kind) && seen.insert(kind).second) {
                    settle();
                    stop(std::string("tutorial-") + name);
                }
            if (!player.step())
                break;
            director().stepFrames(1);
        }
        if (player.steps().empty() || player.steps().back() != "END")
            return fail("the tutorial did not play to its end");
        for (int i = 0; i < 60 && !hall::HallScene::running(); ++i)
            director().advance(0.1);
        if (!hall::HallScene::running())
            return fail("the hall does not return after the tutorial");
        settle();
        if (auto offer = running()->getChildByName("NoviceBootLayer"))
            offer->removeFromParent();
        return true;
    }

    bool categoryAndRoomList()
    {
        auto hall = hall::HallScene::running();
        auto category = hall->gamePanel()->findDescendantByName("fGame_panel");
        auto tile = category ? category->findDescendantByName("main_btn") : nullptr;
        if (!tile || !tapWhereShown(*tile))
            return fail("the home page has no category tile to tap");
        settle();
        stop("hall-category");
        auto row = hall->gamePanel()->findDescendantByName("row_0");
        auto game = row ? row->findDescendantByName("main_btn") : nullptr;
        if (!game || !tapWhereShown(*game))
            return fail("the category page has no game tile to tap");
        settle();
        auto list = hall->roomList();
        if (!list || !list->tabs())
            return fail("the game tile opens no room list");
        const auto tabs = list->tabs()->getItems();
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (!tapWhereShown(*tabs[i]))
                return fail("room list tab " + std::to_string(i + 1) + " shows nowhere");
            settle();
            stop("room-list-tab-" + std::to_string(i + 1), list);
        }
        if (!tabs.empty() && !tapWhereShown(*tabs.front()))
            return fail("the room list's first tab shows nowhere");
        settle();
        return true;
    }

    // The practice room's table, played by the player's seat through the table screens.
    bool table()
    {
        if (!enterRoom("room_1", "the practice room") || !playerCards())
            return false;

        ScreenSeat seat;
        std::set<std::string> seen;
        int plays = 0;
        // The first of each moment, just before the seat's tap; the third play, so that tricks lie on the table.
        seat.beforeTap = [&](std::string_view moment) {
            if (moment == "play" && ++plays != 3)
                return;
            if (seen.insert(std::string(moment)).second)
                stop("table-" + std::string(moment));
        };
        const double limit = director().getTotalTime() + 3600.0;
        while (director().getTotalTime() < limit) {
            auto scene = running();
            if (!std::dynamic_pointer_cast<TrelMoor::GameScene>(scene))
                return fail("the table scene closed during the hand");
            if (auto result = scene->getChildByTag(TrelMoor::ConstDef::Tags::GAME_RESULT_LAYER);
                result && result->isVisibleInTree() && !result->getChildren().empty()) {
                director().advance(kResultSeconds);
                stop("table-result");
                return tableOffers() && questStops();
            }
            if (ScreenSeat::callPanelShown() && seen.insert("call").second)
                stop("table-call");
            seat.step(director().getTotalTime());
            director().step(engine::Director::kFrameInterval);
        }
        return fail("the hand at the table did not end");
    }

    // The player card of a robot and the player's own, as a tap on a seated head opens them, the
    // chat pop-up of the menu's chat button, and the broadcast ticker playing a message with its log.
    bool playerCards()
    {
        using TrelMoor::ConstDef::Tags::GAME_CHAT_LAYER;
        using TrelMoor::ConstDef::Tags::USER_INFO_UI;
        const std::pair<const char*, TrelMoor::BusPayload::CreateLayer> layers[] = {
            {"table-user-info", {USER_INFO_UI, TrelMoor::BusPayload::View{2}, 1}},
            {"table-user-info-own", {USER_INFO_UI, TrelMoor::BusPayload::View{1}, 1}},
            {"table-chat", {GAME_CHAT_LAYER}},
        };
        for (const auto& [name, request] : layers)
            if (!openByTag(name, request))
                return false;
        hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_PLAZA_MESSAGE, 0,
                                              int(host::GameDefine::MSG_FLAG_SHOW_SCROLLER), std::string("欢迎来到牌桌！"));
        settle();
        auto holder = running()->getChildByTag(TrelMoor::ConstDef::Tags::TRUMP_NODE);
        auto ticker = holder ? holder->getChildByName("TrumpetLayer") : nullptr;
        if (!ticker || !ticker->isVisible())
            return fail("a broadcast at the table shows no ticker");
        stop("table-broadcast", ticker);
        // Its log, as the ticker's edit button opens it.
        TrelMoor::postEvent(TrelMoor::GameEvents::EVENT_CREATE_LAYER,
                            TrelMoor::BusPayload::CreateLayer{.tag = TrelMoor::ConstDef::Tags::TABLE_PLAZA_MESSAGE_LAYER});
        settle();
        auto log = running()->getChildByTag(TrelMoor::ConstDef::Tags::TABLE_PLAZA_MESSAGE_LAYER);
        if (!log)
            return fail("the ticker opens no broadcast log");
        stop("table-broadcast-log", log);
        log->removeFromParent();
        waitForQuietTicker();
        return true;
    }
    // A message on the ticker scrolls out before the hand goes on.
    void waitForQuietTicker()
    {
        auto holder = running()->getChildByTag(TrelMoor::ConstDef::Tags::TRUMP_NODE);
        auto ticker = holder ? holder->getChildByName("TrumpetLayer") : nullptr;
        for (int i = 0; ticker && i < 300 && ticker->isVisible(); ++i)
            director().advance(0.1);
    }

    // After the hand, what the practice room does not bring up: the wager offer as a table with one
    // puts it up after a hand, and an achievement's toast sliding in.
    bool tableOffers()
    {
        using TrelMoor::ConstDef::Tags::GAME_DEPOSITEGG_LAYER;
        // The offer follows the result's close.
        auto result = running()->getChildByTag(TrelMoor::ConstDef::Tags::GAME_RESULT_LAYER);
        auto close = result ? result->findDescendantByName("btn_close") : nullptr;
        if (!close || !tapWhereShown(*close))
            return fail("the hand's result has no close button to tap");
        settle();
        TrelMoor::postEvent(TrelMoor::GameEvents::EVENT_CREATE_LAYER,
                            TrelMoor::BusPayload::CreateLayer{GAME_DEPOSITEGG_LAYER, TrelMoor::BusPayload::PriceItem{500, 1012}, 3});
        director().advance(kOfferSeconds);
        auto wager = running()->getChildByTag(GAME_DEPOSITEGG_LAYER);
        if (!wager)
            return fail("the table opens no wager offer");
        stop("table-wager", wager);
        wager->removeFromParent();

        const auto achievement = nlohmann::json::parse(
            R"({"Achievement": {"Id": 1, "Name": "初出茅庐", "Package": {"PackageItems": [{"Count": 100}]}}})");
        TrelMoor::postEvent(TrelMoor::GameEvents::EVENT_ACH_ITEM_INFO, TrelMoor::BusPayload::JsonRecord{achievement});
        settle();
        auto toast = running()->getChildByName("GameAchLayer");
        if (!toast)
            return fail("the table has no achievement toast");
        stop("table-achievement", toast);
        // The toast slides out before the hand goes on.
        director().advance(kToastSeconds);
        waitForQuietTicker();
        return true;
    }

    // The table's corner quest widget once the player's quests are in (over real HTTP, so frames
    // run without moving the driven clock), and the more-benefits panel it opens.
    bool questStops()
    {
        auto scene = running();
        auto corner = scene->getChildByName("GameTaskLayer");
        auto widgetShown = [&corner] {
            return std::ranges::any_of(corner->getChildren(), [](const auto& widget) { return widget->isVisible(); });
        };
        for (int i = 0; i < 2000000 && corner && !widgetShown(); ++i) {
            director().step(0);
            std::this_thread::yield();
        }
        if (!corner || !widgetShown())
            return fail("the table shows no quest widget");
        stop("table-quests");
        if (!questStates(std::dynamic_pointer_cast<TrelMoor::GameTaskLayer>(corner)))
            return false;
        TrelMoor::TaskMoreGiftLayer::open();
        settle();
        auto panel = scene->getChildByTag(TrelMoor::ConstDef::Tags::GAME_MORE_GIFT_LAYER);
        if (!panel)
            return fail("the more-benefits panel does not open");
        stop("table-more-benefits", panel);
        panel->removeFromParent();
        director().stepFrames(2);
        return true;
    }

    // The corner's other widgets: the lucky bag once the box's rewards are collected (over real
    // HTTP again), and the novice countdown as it shows in a deal's first seconds.
    bool questStates(const std::shared_ptr<TrelMoor::GameTaskLayer>& corner)
    {
        using TrelMoor::TaskManager;
        auto box = corner ? corner->widget(TaskManager::kActiveBox) : nullptr;
        auto collect = box && box->isVisible() ? box->findDescendantByName("btn_collect") : nullptr;
        if (!collect || !tapWhereShown(*collect))
            return fail("the quest corner shows no box to collect");
        // The rewards rise on the driven clock between the answers.
        auto lottery = corner->widget(TaskManager::kActiveLottery);
        for (int i = 0; i < 2000000 && !lottery->isVisible(); ++i) {
            director().step(i % 1000 == 999 ? 0.1 : 0);
            std::this_thread::yield();
        }
        if (!lottery->isVisible())
            return fail("the collected box leaves no lucky bag in the quest corner");
        settle();
        stop("table-quests-lottery");
        auto novice = std::dynamic_pointer_cast<TrelMoor::TaskNewPlayer>(corner->widget(TaskManager::kActiveNewTask));
        for (int type = TaskManager::kActiveBox; type <= TaskManager::kActiveMore; ++type)
            corner->widget(type)->showLayer(false);
        novice->showLayer(true);
        novice->setTime(TaskManager::getTimeString(55, "."));
        stop("table-quests-novice");
        corner->showActiveTask();
        return true;
    }

    // The card counter, at a table that offers it to a player who owns some: its use asked in
    // the hand, then its record panel by suit and by seat; the hand is played to its end.
    bool counterTable()
    {
        if (!leaveTable())
            return false;
        auto list = hall::HallScene::running()->roomList();
        if (!list->tabs() || list->tabs()->getItems().size() <= kCounterRoomTab ||
            !tapWhereShown(*list->tabs()->getItems()[kCounterRoomTab]))
            return fail("the room list has no tab of the counter's room");
        settle();
        if (!enterRoom(kCounterRoom, "the counter's room"))
            return false;
        ScreenSeat seat;
        auto helper = running()->getChildByTag(TrelMoor::ConstDef::Tags::CARD_HELPER);
        auto button = helper ? helper->findDescendantByName("btn_Jipaiqi") : nullptr;
        int plays = 0;
        seat.beforeTap = [&plays](std::string_view moment) { plays += moment == "play"; };
        if (!playUntil(seat, [&] { return plays >= 3 && button && button->isVisibleInTree(); }))
            return fail("the table offers no card counter in the hand");
        if (!tapWhereShown(*button))
            return fail("the card counter's button shows nowhere");
        director().stepFrames(2);
        stop("table-card-counter-use");
        auto use = helper->findDescendantByName("btn_use");
        if (!use || !use->isVisibleInTree() || !tapWhereShown(*use))
            return fail("the card counter asks nothing before its use");
        settle();
        auto panel = helper->findDescendantByName("jipaiqi_bg");
        if (!panel || !panel->isVisibleInTree())
            return fail("the used card counter shows no record");
        stop("table-card-counter");
        auto seats = helper->findDescendantByName("btn_chair");
        if (!seats || !tapWhereShown(*seats))
            return fail("the card counter has no seat view to tap");
        director().stepFrames(2);
        stop("table-card-counter-seats");
        if (!tapWhereShown(*button))
            return fail("the card counter's record does not close");
        director().stepFrames(2);
        engine::NodePtr result;
        if (!playUntil(seat, [&] {
                result = running()->getChildByTag(TrelMoor::ConstDef::Tags::GAME_RESULT_LAYER);
                return result && result->isVisibleInTree() && !result->getChildren().empty();
            }))
            return fail("the hand at the counter's table did not end");
        director().advance(kResultSeconds);
        auto close = result->findDescendantByName("btn_close");
        if (!close || !tapWhereShown(*close))
            return fail("the counter hand's result has no close button to tap");
        settle();
        return true;
    }

    // A tap on a room of the room list's shown tab, until its table scene runs.
    bool enterRoom(const std::string& name, const std::string& what)
    {
        auto room = hall::HallScene::running()->roomList()->rooms()->findDescendantByName(name);
        if (!room || !tapWhereShown(*room))
            return fail("the room list has no " + what + " to tap");
        for (int i = 0; i < 60 && !std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
            director().advance(0.1);
        if (!std::dynamic_pointer_cast<TrelMoor::GameScene>(running()))
            return fail(what + " opens no table");
        settle();
        return true;
    }

    // The seat plays until `done`, within an hour of the driven clock, while the table stays.
    template <class Done>
    bool playUntil(ScreenSeat& seat, Done done)
    {
        const double limit = director().getTotalTime() + 3600.0;
        while (director().getTotalTime() < limit && std::dynamic_pointer_cast<TrelMoor::GameScene>(running())) {
            if (done())
                return true;
            seat.step(director().getTotalTime());
            director().step(engine::Director::kFrameInterval);
        }
        return false;
    }

    // A friend room: the fixture's private table, entered from the hall once the practice table is
    // left. A first visit shows the room's rules, then the ready panel and the friend list; a
    // robot's request to dismiss the room opens the vote, over which the records panel of a
    // dissolved room is met, and the player's agreement ends the table before any deal, which
    // returns to the hall.
    bool privateTable()
    {
        if (!leaveTable())
            return false;
        host::thePlazaController().tryEnterGameBox(kWalkedPrivateTable);
        for (int i = 0; i < 60 && !std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); ++i)
            director().advance(0.1);
        if (!std::dynamic_pointer_cast<TrelMoor::GameScene>(running()))
            return fail("the private table opens no table");
        settle();
        using namespace TrelMoor::ConstDef::Tags;
        auto rules = running()->getChildByTag(LAYER_FRIENDRULE);
        if (!rules)
            return fail("a first friend room shows no rules");
        stop("table-friend-rules", rules);
        rules->removeFromParent();
        stop("table-friend-ready");
        return openByTag("table-friend-list", {LAYER_FRIENDLIST, {}, 1}) && friendVote() &&
               backToTheHall("the dismissed private table");
    }

    // A layer the table's factory opens by tag, pictured and closed again.
    bool openByTag(const char* name, const TrelMoor::BusPayload::CreateLayer& request)
    {
        TrelMoor::postEvent(TrelMoor::GameEvents::EVENT_CREATE_LAYER, request);
        settle();
        auto layer = running()->getChildByTag(request.tag);
        if (!layer)
            return fail(std::string("the table opens no layer for ") + name);
        stop(name, layer);
        layer->removeFromParent();
        return true;
    }

    // The table menu's leave button, confirmed; the hall returns.
    bool leaveTable()
    {
        auto scene = running();
        auto pullDown = scene->findDescendantByName("btn_down");
        if (!pullDown || !tapWhereShown(*pullDown))
            return fail("the practice table has no menu to open");
        settle();
        auto leave = scene->findDescendantByName("btn_exit");
        if (!leave || !tapWhereShown(*leave))
            return fail("the table menu has no leave button");
        director().stepFrames(2);
        auto box = scene->getChildByName("MessageBoxLayer");
        auto ok = box ? box->findDescendantByName("ok_btn") : nullptr;
        if (!ok || !tapWhereShown(*ok))
            return fail("leaving the practice table asks nothing to confirm");
        return backToTheHall("leaving the practice table");
    }

    bool backToTheHall(const std::string& what)
    {
        for (int i = 0; i < 60 && !hall::HallScene::running(); ++i)
            director().advance(0.1);
        if (!hall::HallScene::running())
            return fail(what + " does not return to the hall");
        settle();
        return true;
    }

    // A robot asks to dismiss the room: the vote, and over it the records panel of a dissolved room.
    bool friendVote()
    {
        using namespace TrelMoor::ConstDef::Tags;
        auto server = m_client.lobby().tableOf(kPrivateRoom);
        if (!server)
            return fail("the private table has no table server");
        server->robotAsksDismiss();
        settle();
        auto vote = running()->getChildByTag(LAYER_FRIENDDISMISS);
        if (!vote)
            return fail("a robot's request to dismiss opens no vote");
        stop("table-friend-vote", vote);
        if (!openByTag("table-friend-dissolved", {LAYER_FRIENDRULE, std::string("dismiss"), 1}))
            return false;
        auto agree = vote->findDescendantByName("btn_agree");
        if (!agree || !tapWhereShown(*agree))
            return fail("the vote has no agree button to tap");
        return true;
    }

    // The registry's other scenes, each run in turn: none of them has to lead back.
    bool scenes()
    {
        for (auto& [name, scene] : m_scenes) {
            if (m_visited.contains(scene->getName()))
                continue;
            director().replaceScene(scene);
            settle();
            if (running() == scene)
                stop("scene-" + name);
        }
        return true;
    }

    ClientStartup& m_client;
    const StopVisitor& m_visit;
    std::string& m_error;
    std::set<std::string> m_visited;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Scene>>> m_scenes;
};

} // namespace

bool tapWhereShown(const engine::Node& node)
{
    engine::Rect box = node.getWorldBoundingBox();
    auto cut = [&box](const engine::Rect& by) {
        const float x0 = std::max(box.minX(), by.minX()), y0 = std::max(box.minY(), by.minY());
        const float x1 = std::min(box.maxX(), by.maxX()), y1 = std::min(box.maxY(), by.maxY());
        box = engine::Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    };
    const engine::Size screen = director().getVisibleSize();
    cut(engine::Rect(0, 0, screen.width, screen.height));
    for (const engine::Node* p = node.getParent(); p; p = p->getParent())
        if (p->isClippingEnabled())
            cut(p->getWorldBoundingBox());
    if (box.size.width * box.size.height <= 0)
        return false;
    director().getEventDispatcher().tap({box.midX(), box.midY()});
    return true;
}

bool walkScreens(ClientStartup& client, const StopVisitor& visit, std::string& error)
{
    return Walk(client, visit, error).run();
}

} // namespace app
