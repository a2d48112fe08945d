// The month-card page on the stand-in host: a scripted web API, the stand-in's pay plug-ins.
#include "hall/RechargeFixture.h"

#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/init/HallStartup.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/PayMessage.h"
#include "host/ItemPrototype.h"
#include "host/fake/FakeObjectMgr.h"
#include "plugin/PluginModules.h"
#include "plugin/tmPluginMonthCard/MonthCardLayer.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace plugin {
namespace {

using Json = nlohmann::json;
using View = MonthCardLayer::View;
namespace S = hall::ClientString;
namespace C = hall::HallConstants;

// A GET here reads the state and a POST collects the daily gift. One scripted answer serves both,
// so a test swaps it between opening the page and tapping.
constexpr const char* kState = "/v2/UserRechargeData/MonthCard";
constexpr const char* kList = "/v2/UserRechargeData/MonthCardList";

// Builds one card in the form shared by the state and the sale list; the items given each day sit
// two levels down, under GivePackage.
Json card(std::string name, int64_t rechargeId, int64_t wealth = 60000, Json items = Json::array())
{
    return {{"Name", std::move(name)}, {"Wealth", wealth}, {"DailyReturnWealth", 3000}, {"Price", 6},
            {"RechargeId", rechargeId}, {"GivePackage", {{"Items", std::move(items)}}}};
}

Json flowers() { return Json::array({{{"ItemType", 2}, {"ItemParam", 201}, {"ItemName", "鲜花"}, {"ItemNum", 2}}}); }

// A state in which the player holds a card with two items and 12 days left. HasReceived decides
// whether the page shows the receive button or the received text.
Json held(bool received)
{
    Json items = flowers();
    items.push_back({{"ItemType", 11}, {"ItemParam", 0}, {"ItemName", "钻石"}, {"ItemNum", 5}});
    return {{"IsSuccess", true}, {"MonthCard", card("黄金月卡", 303, 680000, items)}, {"HasReceived", received}, {"Days", 12}};
}

// Recharge ids count up from 301, and the wealth is one above a full ten thousand (10001, 20001
// and so on), so that rounding up shows in the text. Names repeat after the fourth card.
Json onSale(size_t count)
{
    const char* names[] = {"青铜月卡", "白银月卡", "黄金月卡", "钻石月卡"};
    Json cards = Json::array();
    for (size_t i = 0; i < count; ++i)
        cards.push_back(card(names[i % 4], 301 + int64_t(i), 10000 * int64_t(i + 1) + 1, flowers()));
    return {{"IsSuccess", true}, {"MonthCardItem", cards}};
}

// Runs the page against the base fixture's web server and pay plug-ins. Unless a test changes the
// answers, no card is held and three are on sale, so an opened page ends in the purchase view.
class MonthCardLayerTest : public hall::testing::RechargeFixture {
protected:
    void SetUp() override
    {
        RechargeFixture::SetUp();
        engine::Application::instance().reset();
        plugin::registerModules(hall::theModuleRegistry());
        hall::theModuleRegistry().addScreen<hall::RewardsScreen>(
            std::string(hall::UIBehave) + ".ui.ReceiveRewardsLayer", [this](hall::RewardList list, std::optional<engine::Color4B>) {
                m_rewards.push_back(list);
                return std::shared_ptr<hall::RewardsScreen>();
            });
        // A successful state without a MonthCard entry means that the player holds none, and this
        // makes the page ask for the list.
        web.answer(kState, {200, R"({"IsSuccess":true})"});
        web.answer(kList, {200, onSale(3).dump()});
    }
    void TearDown() override
    {
        engine::Application::instance().reset();
        RechargeFixture::TearDown();
    }

    std::shared_ptr<MonthCardLayer> open()
    {
        auto page = std::dynamic_pointer_cast<MonthCardLayer>(
            hall::theModuleRegistry().require<hall::Screen>("plugin.tmPluginMonthCard.src.MonthCardLayer"));
        EXPECT_TRUE(page);
        scene->addChild(page);
        step(0.5);
        // The list is asked for only after the state has answered, so opening can take two
        // requests in a row; settle lets them finish.
        settle();
        return page;
    }
    size_t sent(const std::string& method, const std::string& path) const
    {
        size_t n = 0;
        for (const auto& r : web.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    template <class T = engine::Node>
    static std::shared_ptr<T> widget(const std::shared_ptr<MonthCardLayer>& page, std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(page->findDescendantByPath(path));
    }
    static std::shared_ptr<engine::ScrollView> cards(const std::shared_ptr<MonthCardLayer>& page)
    {
        return widget<engine::ScrollView>(page, "card_list");
    }
    static std::string textOf(const engine::NodePtr& under, std::string_view path)
    {
        auto text = std::dynamic_pointer_cast<engine::Text>(under->findDescendantByPath(path));
        return text ? text->getString() : "<none>";
    }
    // Sends the payment event straight to the hall's handlers, so a test can choose any result
    // code without a plug-in paying. One frame is stepped before the caller looks.
    void payResult(int code, const std::string& plugin = "alipay")
    {
        hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, code,
                                              hall::PayMessage::ofText(""), plugin);
        director().stepFrames(1);
    }
    void tapBuy(const std::shared_ptr<MonthCardLayer>& page, size_t index = 0)
    {
        auto list = cards(page);
        // A failed ASSERT leaves just this helper and not the test that called it, so the test
        // goes on without a tap.
        ASSERT_TRUE(list && list->getChildren().size() > index);
        tapWidget(list->getChildren()[index]->findDescendantByName("buy_btn"));
    }
    // The chooser is a child of the page, so null means that it is closed.
    static std::shared_ptr<engine::Node> chooser(const std::shared_ptr<MonthCardLayer>& page)
    {
        return page->getChildByName("RechargePayLayer");
    }

    std::vector<hall::RewardList> m_rewards;
};

TEST_F(MonthCardLayerTest, TextsPicturesAndPlacement)
{
    // Wealth is shown in units of ten thousand and rounded up: 10000 gives 1, 10001 already 2, and
    // 20000 exactly 2.
    EXPECT_EQ(MonthCardLayer::wealthText(10000), "1万");
    EXPECT_EQ(MonthCardLayer::wealthText(10001), "2万");
    EXPECT_EQ(MonthCardLayer::wealthText(20000), "2万");
    EXPECT_EQ(MonthCardLayer::rewardLine(S::STRING_MONTHCARD_DAILYWEALTH2, 3000,
                                         {{2, 201, "鲜花", 2}, {11, 0, "钻石", 5}}),
              "每日可领3000金蛋+鲜花x2+钻石x5");
    using P = MonthCardLayer::CardPictures;
    EXPECT_EQ(MonthCardLayer::cardPictures("黄金月卡"), (P{"images/MonthCard3/huangjinzi.png", "images/MonthCard3/yk_huangjin.png"}));
    EXPECT_EQ(MonthCardLayer::cardPictures("青铜月卡"), (P{"images/MonthCard3/qingtongzi.png", "images/MonthCard3/yk_qingtong.png"}));
    // This card gets the same file for its title and its picture, unlike the two above.
    EXPECT_EQ(MonthCardLayer::cardPictures("钻石月卡"), (P{"images/MonthCard3/yuekazi.png", "images/MonthCard3/yuekazi.png"}));

    // Two prototypes for the gift pictures below: item 9 has image 1, which becomes 001.png with
    // three digits, while image 999 of item 8 ends in the default picture.
    for (auto [id, image] : {std::pair{9u, 1u}, std::pair{8u, 999u}}) {
        auto item = std::make_shared<host::ItemPrototype>();
        item->itemId = id;
        item->imageId = image;
        host().objectMgr().itemPrototypes[id] = item;
    }
    // For type 2 the picture comes from the item's prototype; the other types here go by type
    // alone. Item 77 has no prototype and type 13 no picture, so both get the default.
    const std::pair<std::pair<int, int64_t>, std::string> gifts[] = {
        {{0, 0}, "images/Task3/wealth.png"},      {{4, 0}, "images/Task3/ticket.png"},
        {{10, 0}, "images/Lottery3/lucky_bag_img.png"}, {{11, 0}, "images/Task3/diamond.png"},
        {{2, 9}, "items/img/001.png"},            {{2, 8}, "images/Package3/default.png"},
        {{2, 77}, "images/Package3/default.png"}, {{13, 0}, "images/Package3/default.png"},
    };
    for (const auto& [gift, picture] : gifts)
        EXPECT_EQ(MonthCardLayer::giftPicture(gift.first, gift.second), picture) << gift.first << "/" << gift.second;

    // The cells stand 50 apart and are centred as a group. Two cells take 2 × 260 + 50 = 570 of
    // 880, which leaves 155 on each side, and the second starts at 155 + 260 + 50 = 465.
    EXPECT_EQ(MonthCardLayer::rowPositions(3, 260, 880), (std::vector<float>{0, 310, 620}));
    EXPECT_EQ(MonthCardLayer::rowPositions(2, 260, 880), (std::vector<float>{155, 465}));
    // (880 - 261) / 2 is 309.5, so positions are rounded down to whole numbers.
    EXPECT_EQ(MonthCardLayer::rowPositions(1, 261, 880), (std::vector<float>{309}));
    // Four cells would need 4 × 260 + 3 × 50 = 1190, more than 880. No positions come back, which
    // stands for a row that has to scroll.
    EXPECT_FALSE(MonthCardLayer::rowPositions(4, 260, 880));
}

TEST_F(MonthCardLayerTest, WithoutACardTheCardsOnSaleStandCentredOrScroll)
{
    auto page = open();
    EXPECT_EQ(page->view(), View::Purchase);
    EXPECT_EQ(sent("GET", kState), 1u);
    EXPECT_EQ(sent("GET", kList), 1u);
    auto list = cards(page);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getChildren().size(), 3u);
    EXPECT_FALSE(list->isTouchEnabled()) << "cells that fit do not scroll";
    // The same place that rowPositions gives the second of three cells.
    EXPECT_EQ(list->getChildren()[1]->getPosition().x, 310);
    const auto& first = list->getChildren()[0];
    EXPECT_EQ(textOf(first, "wealth_text"), "2万") << "10001 rounds up";
    EXPECT_EQ(textOf(first, "daily_text"), "每日领取3000金蛋+鲜花x2");
    EXPECT_EQ(textOf(first, "price_text"), "6");
    auto title = std::dynamic_pointer_cast<engine::ImageView>(list->getChildren()[2]->findDescendantByName("title_img"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getRenderFile().name(), "images/MonthCard3/huangjinzi.png");
    EXPECT_FALSE(widget(page, "collect_view")->isVisible());
    EXPECT_FALSE(widget(page, "message_text")->isVisible());

    // The same page reloads with one card more. The list widget fetched above is kept and
    // refilled, which is why it can still be used for the checks.
    web.answer(kList, {200, onSale(4).dump()});
    page->requestMonthCardList();
    settle();
    ASSERT_EQ(list->getChildren().size(), 4u);
    EXPECT_TRUE(list->isTouchEnabled()) << "more cells scroll";
    EXPECT_GT(list->getInnerContainerSize().width, list->getContentSize().width);
}

// A failed state is not "no card": no cards are offered then.
TEST_F(MonthCardLayerTest, AFailedStateOrListShowsTheMessageAndSellsNothing)
{
    struct Case {
        const char* what;
        const char* path;
        testsupport::ScriptedWebServer::Answer answer;
        std::string message;
    };
    // The server's own message is shown when there is one, and otherwise the general text. A list
    // that succeeds but names no cards counts as a failure too.
    const Case cases[] = {
        {"state unreachable", kState, {500, ""}, std::string(S::STRING_MONTHCARD_DATA_FAILED)},
        {"state refused", kState, {200, R"({"IsSuccess":false,"Message":"月卡维护中"})"}, "月卡维护中"},
        {"list refused", kList, {200, R"({"IsSuccess":false,"Message":""})"}, std::string(S::STRING_MONTHCARD_DATA_FAILED)},
        {"list without cards", kList, {200, R"({"IsSuccess":true,"Message":"暂无月卡"})"}, "暂无月卡"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both answers are first set back to good ones, then the one under test is broken, so a
        // case does not inherit the failure of the one before.
        web.answer(kState, {200, R"({"IsSuccess":true})"});
        web.answer(kList, {200, onSale(3).dump()});
        web.answer(c.path, c.answer);
        // Drops the recorded requests so the counts below belong to this case alone; the scripted
        // answers stay in force.
        web.clear();
        auto page = open();
        EXPECT_EQ(page->view(), View::Message);
        EXPECT_EQ(textOf(page, "message_text"), c.message);
        EXPECT_TRUE(widget(page, "message_text")->isVisible());
        EXPECT_FALSE(widget(page, "purchase_view")->isVisible());
        // A failed state ends the loading before the list is asked for. The comparison is between
        // pointers, so a new case must use kState or kList themselves and not an equal text.
        EXPECT_EQ(sent("GET", kList), c.path == kList ? 1u : 0u);
        page->removeFromParent();
    }
}

TEST_F(MonthCardLayerTest, AHeldCardIsCollectedOnceAndTheReloadShowsItReceived)
{
    web.answer(kState, {200, held(false).dump()});
    auto page = open();
    ASSERT_EQ(page->view(), View::Collect);
    // A held card goes straight to the collect view, so the list is never requested.
    EXPECT_EQ(sent("GET", kList), 0u);
    auto rewards = widget<engine::ScrollView>(page, "reward_list");
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->getChildren().size(), 3u) << "the daily wealth, then one per item";
    EXPECT_EQ(textOf(page, "collect_view/reward_text"), "每日可领3000金蛋+鲜花x2+钻石x5");
    EXPECT_EQ(textOf(page, "collect_view/days_text"), "剩余12天");
    EXPECT_EQ(widget<engine::ImageView>(page, "card_title_img")->getRenderFile().name(), "images/MonthCard3/huangjinzi.png");
    auto receive = widget<engine::Button>(page, "receive_btn");
    ASSERT_TRUE(receive && receive->isVisible());
    EXPECT_FALSE(widget(page, "received_text")->isVisible());

    // The collect answer has to be in place before the tap, as it replaces the state on the same
    // path. It names fewer items than the held card, so the two rewards below must come from this
    // answer.
    web.answer(kState, {200, R"({"IsSuccess":true,"DailyWealth":3000,"Days":12,"MonthCard":{"GivePackage":{"Items":[{"ItemType":11,"ItemName":"钻石","ItemNum":5}]}}})"});
    tapWidget(receive);
    settle();
    EXPECT_EQ(sent("POST", kState), 1u);
    ASSERT_EQ(m_rewards.size(), 1u);
    ASSERT_EQ(m_rewards[0].size(), 2u);
    EXPECT_EQ(m_rewards[0][0].wealth, 3000);
    EXPECT_EQ(m_rewards[0][0].name, S::STRING_SCORE_TYPE_WEALTH);
    EXPECT_EQ(m_rewards[0][1].img, "images/Task3/diamond.png");
    // The wealth field of a reward also carries the count of an item, here five diamonds.
    EXPECT_EQ(m_rewards[0][1].wealth, 5);

    // Dismissing the pop-up (or any other screen's) asks for the state again.
    web.answer(kState, {200, held(true).dump()});
    hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK);
    settle();
    EXPECT_EQ(sent("GET", kState), 2u);
    EXPECT_FALSE(receive->isVisible());
    EXPECT_TRUE(widget(page, "received_text")->isVisible());
}

TEST_F(MonthCardLayerTest, AFailedCollectToastsAndCloses)
{
    web.answer(kState, {200, held(false).dump()});
    auto page = open();
    web.answer(kState, {200, R"({"IsSuccess":false,"Message":"已领取"})"});
    tapWidget(widget(page, "receive_btn"));
    settle();
    // The page shows its own fixed text here; the message the server sent is not used, unlike in a
    // failed state.
    EXPECT_EQ(toast(), std::string(S::STRING_MONTHCARD_RECEIVE_FAILED));
    EXPECT_TRUE(m_rewards.empty());
    // The page is not gone at once after the toast, so time is stepped before its parent is
    // checked.
    step(0.5);
    EXPECT_FALSE(page->getParent());
}

TEST_F(MonthCardLayerTest, OnePlugInPaysAtOnceNoneOrSeveralOpenTheChooser)
{
    usePlugins(1);
    auto page = open();
    // Index 1 is the second card on sale, with recharge id 301 + 1 = 302, which the plug-in
    // receives as the text "302".
    tapBuy(page, 1);
    settle();
    EXPECT_FALSE(chooser(page));
    ASSERT_EQ(plugin(0)->payments.size(), 1u);
    EXPECT_EQ(plugin(0)->payments[0].at("product_id"), "302");
    EXPECT_EQ(toast(), std::string(S::STRING_PAY_SUCCESS)) << "the stand-in's plug-in pays";
    // A successful payment makes the page read the state again, since the player may now hold a
    // card.
    EXPECT_EQ(sent("GET", kState), 2u);

    usePlugins(0);
    tapBuy(page);
    auto empty = chooser(page);
    ASSERT_TRUE(empty) << "no plug-in still opens the chooser";
    auto channels = std::dynamic_pointer_cast<engine::ListView>(empty->findDescendantByName("pay_listview"));
    ASSERT_TRUE(channels);
    EXPECT_EQ(channels->getItemCount(), 0u);
    // An open chooser already counts as paying, even before a channel is picked.
    EXPECT_TRUE(page->isPaying());
}

TEST_F(MonthCardLayerTest, OnWindowsABuyDoesNothing)
{
    usePlugins(1);
    auto page = open();
    // The platform changes only after the page has opened, so this checks that it is looked at
    // when buy is tapped. One plug-in is in use, which would otherwise pay at once.
    engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Windows);
    tapBuy(page);
    settle();
    EXPECT_FALSE(chooser(page));
    EXPECT_TRUE(plugin(0)->payments.empty());
    EXPECT_EQ(sent("POST", "/v2/Recharge/Order"), 0u);
}

TEST_F(MonthCardLayerTest, PaymentResults)
{
    struct Case {
        int code;
        std::string_view toast;
        bool failedEvent;
    };
    // Only kPayFail logs the recharge_failed event. A timeout and the unknown code 42 show the
    // same text as a failure but log nothing.
    const Case cases[] = {
        {C::kPayNowPaying, S::STRING_PAY_NOW_PAYING, false},
        {C::kPayFail, S::STRING_PAY_FAIL, true},
        {C::kPayTimeOut, S::STRING_PAY_FAIL, false},
        {C::kPayCancel, S::STRING_PAY_CANCEL, false},
        {C::kPayNetworkError, S::STRING_PAY_NETWORK_ERROR, false},
        {C::kPayProductionInforIncomplete, S::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE, false},
        {42, S::STRING_PAY_FAIL, false},
    };
    // With two plug-ins a buy stops at the chooser and nothing is paid, so the result comes from
    // payResult alone.
    usePlugins(2);
    auto page = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clearToast();
        host().analyticsMgr().events.clear();
        // A result other than success leaves the chooser open. It is removed before the next buy,
        // so that the check after tapBuy sees a new one and not a leftover.
        if (auto open = chooser(page)) // the player closes it after a failure
            open->removeFromParent();
        tapBuy(page);
        ASSERT_TRUE(chooser(page));
        payResult(c.code);
        EXPECT_EQ(toast(), std::string(c.toast));
        const auto events = analytics();
        EXPECT_EQ(std::count(events.begin(), events.end(), "recharge_failed"), c.failedEvent ? 1 : 0);
        if (c.failedEvent) {
            EXPECT_EQ(host().analyticsMgr().events.back().label, "recharge_layer");
        }
        EXPECT_EQ(page->view(), View::Purchase) << "the list stays";
    }

    // Success: the chooser goes and the state is asked again, which now shows the card.
    clearToast();
    // The chooser of the last case is still open here, so it can be used without a check.
    chooser(page)->removeFromParent();
    tapBuy(page);
    ASSERT_TRUE(chooser(page));
    // The new state is scripted before the result is sent, because success starts the request for
    // it.
    web.answer(kState, {200, held(false).dump()});
    payResult(C::kPaySuccess);
    EXPECT_EQ(toast(), std::string(S::STRING_PAY_SUCCESS));
    EXPECT_FALSE(chooser(page));
    settle();
    // One GET from opening and one after the success: none of the failed results asked again.
    EXPECT_EQ(sent("GET", kState), 2u);
    EXPECT_EQ(page->view(), View::Collect);
}

// The result of a payment another screen started is that screen's.
TEST_F(MonthCardLayerTest, AnotherScreensPaymentResultChangesNothing)
{
    usePlugins(2);
    auto page = open();
    // No buy was tapped, so the page is not paying and must ignore both a failure and a success:
    // no toast, no event and no new request for the state.
    for (int code : {C::kPayFail, C::kPaySuccess}) {
        payResult(code);
        EXPECT_FALSE(toast()) << code;
    }
    EXPECT_TRUE(analytics().empty());
    EXPECT_EQ(sent("GET", kState), 1u);
    EXPECT_FALSE(page->isPaying());
}

TEST_F(MonthCardLayerTest, TheCardsOnSale)
{
    auto page = open();
    step(1);
    const auto picture = testsupport::halfSizePicture(*scene, {0, 0, 0, 255});
    // Compares the half-size picture of the whole scene with the stored one; the limit is a 200th
    // of the size of the pixel data.
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/plugin/screens/month_card.png", 6,
                                       picture.rgba().size() / 200);
}

} // namespace
} // namespace plugin
