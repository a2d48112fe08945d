// The currency panels, the pay channel chooser, the payment-result texts and the item guide.
#include "RechargeFixture.h"

#include "engine/nodes/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmClientLogic.h"
#include "hall/ui/PayResultPresenter.h"
#include "hall/ui/PropGuideLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargeDiamondPanel.h"
#include "hall/ui/RechargePayLayer.h"
#include "hall/ui/RechargeWealthPanel.h"
#include "hall/ui/RechargeZCPanel.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;
namespace UpdateDefine = ServiceString::UpdateDefine;

constexpr engine::Size kPanelSize{1000, 480};


// Tests set the balance, the plug-ins and any replaced resource file first, then open a panel in
// the scene, tap its tiles and read what the host recorded. A panel is handed only its size, so
// its products can only come from those files, and a test that needs other products must replace
// the file before open().
class RechargePanelsTest : public RechargeFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before its helpers resFile() and host() are used, and a later
        // resFile() call in a test replaces the list written here.
        RechargeFixture::SetUp();
        // A ZC-priced product of 100 and one of 500; packs worth 60, 140 and 300 ZC.
        resFile("recharge/newRecharge.json",
                {{"recharges",
                  {product(1, "6万金蛋", 6, {{"image", "images/Recharge3/wealth_icon.png"}}),
                   product(21, "10万金蛋", 10, {{"zc", 100}}), product(22, "50万金蛋", 50, {{"zc", "500"}})}}});
        // The pack sizes bracket the ZC prices above: 60 is less than 100, 140 is the first to
        // cover it, and not even 300 covers 500. Changing one of them changes which pack the
        // top-up tests expect.
        resFile("recharge/zc.json", {{"recharges",
                                      {product(51, "60ZC", 6), product(52, "140ZC", 12, {{"extraCount2", "20"}}),
                                       product(53, "300ZC", 30)}}});
        // The lobby's exchange answers are injected by the tests.
        host().onCall("PlazaSession", "SendBuyMallItem", [](const host::HostCall&) { return host::HostValue(); });
    }

    // The scene holds the panel as well as the caller, so a panel stays open and keeps hearing
    // events until it is removed. Tests that open two panels in turn depend on this or remove the
    // first one.
    template <class Panel>
    std::shared_ptr<Panel> open()
    {
        auto panel = Panel::create(kPanelSize);
        scene->addChild(panel);
        director().stepFrames(1);
        return panel;
    }
    // Indices are zero-based and follow the order of the products, so tile 1 of the default wealth
    // list is product 21. A missing list gives null, while an index past the last tile throws from
    // at().
    static engine::NodePtr tile(const std::shared_ptr<RechargeListPanel>& panel, size_t index)
    {
        auto list = child<engine::ScrollView>(panel, "item_list");
        return list ? list->getChildren().at(index) : nullptr;
    }
    // Looks only at direct children of the scene and returns null when there is no chooser, so the
    // same call proves that it opened and that it went away.
    std::shared_ptr<RechargePayLayer> chooser()
    {
        for (const auto& node : scene->getChildren())
            if (auto layer = std::dynamic_pointer_cast<RechargePayLayer>(node))
                return layer;
        return nullptr;
    }
    // Collects the first three arguments of every recorded exchange request, the product id first.
    // The record grows over the whole test unless the calls are cleared, so a second exchange
    // shows up as a second row.
    std::vector<std::vector<int64_t>> exchanges()
    {
        std::vector<std::vector<int64_t>> sentArgs;
        for (const auto* call : host().calls().calls("PlazaSession", "SendBuyMallItem"))
            sentArgs.push_back({call->args.i(0), call->args.i(1), call->args.i(2)});
        return sentArgs;
    }
};

TEST_F(RechargePanelsTest, TheShopLayoutsLoad)
{
    // A layout that fails to load does not stop the loop, so one run names every broken layout
    // together with its error.
    for (const char* name : {RechargeListPanel::kLayout, RechargePayLayer::kLayout, PropGuideLayer::kLayout}) {
        const auto loaded = engine::LayoutLoader::loadWithError(name);
        EXPECT_TRUE(loaded) << name << ": " << loaded.error;
    }
}

TEST(RechargeBonusTest, ABonusIsShortenedToItsUnit)
{
    struct Case {
        const char* digits;
        const char* text;
        const char* unit;
    };
    // The value is cut after one decimal, not rounded: 9999 / 1000 is 9.999 and shows as 9.9, and
    // 155900 / 10000 is 15.59 and shows as 15.5. A zero decimal is dropped, so 150000 gives 15.
    // Below 1000 the digits stay as they are and the unit image is empty.
    const Case cases[] = {
        {"999", "999", ""},
        {"1000", "1", "images/Recharge3/blue_qian.png"},
        {"9999", "9.9", "images/Recharge3/blue_qian.png"},
        {"1500", "1.5", "images/Recharge3/blue_qian.png"},
        {"150000", "15", "images/Recharge3/blue_wan.png"},
        {"155900", "15.5", "images/Recharge3/blue_wan.png"},
        {"99999999", "9999.9", "images/Recharge3/blue_wan.png"},
        {"150000000", "1.5", "images/Recharge3/blue_yi.png"},
        {"999999999999", "9999.9", "images/Recharge3/blue_yi.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RechargeListPanel::bonusDisplay(c.digits), (RechargeListPanel::Bonus{c.text, c.unit})) << c.digits;
}

TEST(RechargeProductTest, PricesReadAsNumbersAndShowWithoutTrailingZeros)
{
    using Json = nlohmann::json;
    // The price comes as text and the ZC price as a number here, the reverse of what one might
    // expect; both forms must be read, and the ZC price is kept as text.
    const auto text = RechargeProduct::fromJson({{"id", 1}, {"name", "x"}, {"price", "6.00"}, {"zc", 100}});
    ASSERT_TRUE(text);
    EXPECT_EQ(text->priceText(), "6");
    EXPECT_EQ(text->zc, "100");
    EXPECT_TRUE(text->hasZcPrice());
    // Without an extraCount2 field the product has no bonus.
    const auto plain = RechargeProduct::fromJson({{"id", 2}, {"name", "y"}, {"price", 6.5}, {"zc", ""}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->priceText(), "6.5");
    EXPECT_FALSE(plain->hasZcPrice()) << "the empty text is no ZC price";
    EXPECT_FALSE(plain->hasBonus());
    // A price that is text but no number rejects the whole product, and so does a value that is no
    // object. The result is then empty instead of a product with price 0.
    EXPECT_FALSE(RechargeProduct::fromJson({{"id", 3}, {"name", "z"}, {"price", "six"}}));
    EXPECT_FALSE(RechargeProduct::fromJson(Json::array()));
}

TEST(RechargeProductTest, AListKeepsItsReadableProductsAndAnIdIsReadFromAnyValue)
{
    using Json = nlohmann::json;
    // Starts at a value that no call below should give, so the checks prove that listOf() sets the
    // count itself and does not add to it.
    size_t dropped = 9;
    // The entry with only an id and the bare text are dropped. The two good ones keep their order,
    // so index 1 is product 3 and not the entry that stood second in the file.
    const auto products = RechargeProduct::listOf(
        Json::array({{{"id", 1}, {"name", "x"}, {"price", 6}}, {{"id", 2}}, "junk", {{"id", 3}, {"name", "z"}, {"price", "1"}}}),
        &dropped);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, 1);
    EXPECT_EQ(products[1].id, 3);
    EXPECT_EQ(dropped, 2u);
    EXPECT_TRUE(RechargeProduct::listOf(Json{{"id", 1}, {"name", "x"}, {"price", 6}}, &dropped).empty()) << "no list";
    // The count was 2 after the first call, so 0 shows that it is reset even when the input is no
    // list and nothing was looked at.
    EXPECT_EQ(dropped, 0u);

    // The first-recharge file is read whatever it holds: a file that is no object names no product.
    const std::pair<Json, int64_t> ids[] = {
        {{{"id", 7}}, 7}, {{{"id", 7.9}}, 7}, {{{"id", "7"}}, 0}, {Json::object(), 0},
        {Json::array({1}), 0}, {Json(), 0}, {"id", 0},
    };
    // A fraction is cut, so 7.9 gives 7. An id given as text counts as no id, unlike a price, and
    // 0 is the answer for everything that names no product.
    for (const auto& [file, id] : ids)
        EXPECT_EQ(RechargeProduct::idOf(file), id) << file.dump();
}

TEST(PayResultTextTest, TheTextFollowsTheMessageShapeThenTheCode)
{
    using Shape = PayMessage::Shape;
    struct Case {
        int code;
        PayMessage message;
        std::string_view text;
    };
    // The rules apply in this order: with no message at all the text is the failed-data one
    // whatever the code, even for the success code; a message that is not empty is shown as it is;
    // an empty one falls back to the text of the code. The time-out code has no text of its own,
    // so an empty message stays empty there.
    const Case cases[] = {
        {HallConstants::kPayFail, {Shape::None, ""}, ClientString::STRING_FAILED_TO_GET_DATA},
        {HallConstants::kPayFail, {Shape::Text, ""}, ClientString::STRING_PAY_FAIL},
        {HallConstants::kPayFail, {Shape::Text, "卡被拒"}, "卡被拒"},
        {HallConstants::kPayFail, {Shape::Record, "余额不足"}, "余额不足"},
        {HallConstants::kPayFail, {Shape::Record, ""}, ClientString::STRING_PAY_FAIL},
        {HallConstants::kPayCancel, {Shape::Text, ""}, ClientString::STRING_PAY_CANCEL},
        {HallConstants::kPayNetworkError, {Shape::Text, ""}, ClientString::STRING_PAY_NETWORK_ERROR},
        {HallConstants::kPayProductionInforIncomplete, {Shape::Text, ""}, ClientString::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE},
        {HallConstants::kPayTimeOut, {Shape::Text, "超时"}, "超时"},
        {HallConstants::kPayTimeOut, {Shape::Text, ""}, ""},
        {HallConstants::kPayRechargeSuccess, {Shape::None, ""}, ClientString::STRING_FAILED_TO_GET_DATA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PayResultPresenter::failureText(c.code, c.message), c.text) << c.code << " " << c.message.describe();
}

TEST_F(RechargePanelsTest, ThePluginsMessageKeepsItsShapeOnTheEvent)
{
    usePlugins(1);
    // The handler below stores into this list by reference, so it must not be called after the
    // test body has ended.
    std::vector<PayMessage> heard;
    UiHandlerOwner owner;
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_IAP_PLUGIN_CALL_BACK, owner,
                                        [&](const int&, const PayMessage& m, const std::string&) { heard.push_back(m); });
    // An empty host value and an empty text must stay apart: the first becomes Shape::None and the
    // second Shape::Text, and the two lead to different failure texts.
    const host::HostValue messages[] = {host::HostValue(), host::HostValue(""), host::HostValue("no"),
                                        host::HostValue::fields({{"Message", "rec"}})};
    for (const auto& message : messages) {
        plugin()->nextCode = HallConstants::kPayFail;
        plugin()->nextMessage = message;
        thePayEventMgr().payInPlugin(RechargeProduct{1, "x", 6}, plugin());
        // Each payment is settled before the next one starts, so the messages are heard in the
        // order of the array.
        settle();
    }
    using Shape = PayMessage::Shape;
    EXPECT_THAT(heard, ElementsAre(PayMessage{Shape::None, ""}, PayMessage{Shape::Text, ""},
                                   PayMessage{Shape::Text, "no"}, PayMessage{Shape::Record, "rec"}));
}

TEST_F(RechargePanelsTest, TilesShowNameBonusPriceAndCurrency)
{
    // The first product has a bonus and the hot mark but no ZC price, the second the other way
    // round, so each optional part of a tile is seen both shown and hidden.
    resFile("recharge/newRecharge.json",
            {{"recharges",
              {product(1, "6万金蛋", 6, {{"extraCount2", "150000"}, {"hot", true}}), product(21, "10万金蛋", 10, {{"zc", 100}}),
               product(9, "坏", Json("x"))}}});
    auto panel = open<RechargeWealthPanel>();
    ASSERT_EQ(panel->products().size(), 2u) << "an entry whose price is no number is left out";
    auto first = tile(panel, 0);
    EXPECT_EQ(child<engine::Text>(first, "item_title")->getString(), "6万金蛋");
    EXPECT_TRUE(child<engine::Node>(first, "extra_label")->isVisible());
    EXPECT_EQ(child<engine::Text>(first, "extra_count")->getString(), "15");
    EXPECT_TRUE(child<engine::Node>(first, "extral_unit")->isVisible());
    EXPECT_TRUE(child<engine::Node>(first, "label_img")->isVisible());
    // A money price carries a leading slash in the atlas text and a ZC price has none, so "/6" and
    // "100" also tell the two currencies apart.
    EXPECT_EQ(child<engine::TextAtlas>(first, "price_text")->getString(), "/6");
    EXPECT_FALSE(child<engine::Node>(first, "zc_img")->isVisible());
    auto second = tile(panel, 1);
    EXPECT_FALSE(child<engine::Node>(second, "extra_label")->isVisible());
    EXPECT_FALSE(child<engine::Node>(second, "label_img")->isVisible());
    EXPECT_EQ(child<engine::TextAtlas>(second, "price_text")->getString(), "100");
    EXPECT_TRUE(child<engine::Node>(second, "zc_img")->isVisible());

    auto zc = open<RechargeZCPanel>();
    ASSERT_EQ(zc->products().size(), 3u);
    EXPECT_EQ(child<engine::TextAtlas>(tile(zc, 2), "price_text")->getString(), "/30");
    // A bonus of 20 is below 1000 and is shown unshortened.
    EXPECT_EQ(child<engine::Text>(tile(zc, 1), "extra_count")->getString(), "20");
}

TEST_F(RechargePanelsTest, AZcPriceWithinTheBalanceIsExchangedAfterTheBox)
{
    // The balance equals the price of product 21 exactly, which pins the boundary: 100 against 100
    // is enough and must open the exchange box, not the top-up box.
    host().myself().gold = 100;
    auto panel = open<RechargeWealthPanel>();
    tapWidget(tile(panel, 1));
    auto box = child<engine::Node>(panel, "confirm_msg");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(child<engine::Text>(box, "tip_zc")->getString(), "100" + std::string(ClientString::STRING_ZC));
    EXPECT_EQ(child<engine::Text>(box, "tip_item")->getString(), "10万金蛋");
    // The text after the amount has to start where the amount ends, so a longer price cannot run
    // into it. One unit of tolerance is left for the layout.
    EXPECT_GE(child<engine::Node>(box, "tip_2")->getBoundingBox().minX(),
              child<engine::Node>(box, "tip_zc")->getBoundingBox().maxX() - 1);
    tapWidget(child<engine::Node>(box, "ok_btn"));
    EXPECT_FALSE(box->isVisible());
    EXPECT_THAT(exchanges(), ElementsAre(std::vector<int64_t>{21, 1, 0}));
    // The injected lobby gives no answer by itself, so the waiting layer stays up until the test
    // sends the result event.
    EXPECT_NE(host::WaitingLayer::current(), nullptr);

    // The lobby's answers: success toasts, a refusal shows the panel's own box.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, ServiceString::BuyItemResult::BUY_ITEM_ERR_SUCCESS);
    // The answer has to both show the toast and take down the waiting layer.
    EXPECT_EQ(toast(), std::string(ClientString::STRING_EXCHANGE_SUCCEED));
    EXPECT_EQ(host::WaitingLayer::current(), nullptr);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, ServiceString::BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_ZC);
    EXPECT_THAT(boxes(), ElementsAre(std::string(ClientString::STRING_EXCHANGE_WEALTH_ERROR)));
    // The box is answered so that the next check of boxes() counts only new ones.
    answerBoxes(HallConstants::MSGBOX_RESULT_OK);

    auto diamonds = open<RechargeDiamondPanel>();
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, ServiceString::BuyItemResult::BUY_ITEM_ERR_DENYED);
    // The wealth panel is still in the scene, so one refusal reaches both panels and each shows
    // its own text, in the order in which they were opened.
    EXPECT_THAT(boxes(), ElementsAre(std::string(ClientString::STRING_EXCHANGE_WEALTH_ERROR),
                                     std::string(ClientString::STRING_EXCHANGE_DIAMOND_ERROR)));
}

TEST_F(RechargePanelsTest, AShortBalanceTopsUpWithTheSmallestPackThatCovers)
{
    usePlugins(1);
    // With a balance of 0 the shortfall equals the whole price: 100 for product 21 and 500 for
    // product 22.
    host().myself().gold = 0;
    auto panel = open<RechargeWealthPanel>();
    tapWidget(tile(panel, 1)); // 100 ZC short: the 140 pack
    auto box = child<engine::Node>(panel, "confirm_recharge_msg");
    ASSERT_TRUE(box->isVisible());
    EXPECT_FALSE(child<engine::Node>(panel, "confirm_msg")->isVisible());
    EXPECT_EQ(child<engine::Text>(box, "tip_zc")->getString(), "140ZC(￥12)");
    EXPECT_TRUE(child<engine::Node>(box, "tip_item")->isVisible());
    // In this box the line for the item holds its ZC price, and its name goes to tip_wealth; in
    // the exchange box tip_item held the name.
    EXPECT_EQ(child<engine::Text>(box, "tip_item")->getString(), "100" + std::string(ClientString::STRING_ZC));
    EXPECT_EQ(child<engine::Text>(box, "tip_wealth")->getString(), "10万金蛋");
    // What is remembered is the product the player wanted, 21, and not the pack that is offered,
    // 52. The later exchange is made for this one.
    EXPECT_EQ(panel->rememberedItem()->id, 21);

    tapWidget(child<engine::Node>(box, "cancel_btn"));
    EXPECT_FALSE(box->isVisible());
    tapWidget(tile(panel, 2)); // 500 short: no pack covers it, the largest
    EXPECT_EQ(child<engine::Text>(box, "tip_zc")->getString(), "300ZC(￥30)");

    tapWidget(child<engine::Node>(box, "cancel_btn"));
    tapWidget(tile(panel, 0)); // a money product: the box without the second line
    EXPECT_EQ(child<engine::Text>(box, "tip_zc")->getString(), "6万金蛋(￥6)");
    EXPECT_FALSE(child<engine::Node>(box, "tip_item")->isVisible());
    // The earlier taps on ZC-priced products must leave nothing behind; a remembered item here
    // could be exchanged after an unrelated money purchase.
    EXPECT_FALSE(panel->rememberedItem());
    EXPECT_EQ(sent("SendBuyMallItem"), 0u);
}

TEST_F(RechargePanelsTest, WithoutPacksAShortBalanceExchangesAtOnce)
{
    resFile("recharge/zc.json", {{"recharges", Json::array()}});
    // The balance of 10 is below the price of 100, so this would lead to a top-up if there were a
    // pack to offer.
    host().myself().gold = 10;
    resFile("recharge/newDiamond.json", {{"diamonds", {product(41, "100钻石", 10, {{"zc", 100}})}}});
    auto diamonds = open<RechargeDiamondPanel>();
    tapWidget(tile(diamonds, 0));
    // The request goes out from the tap alone, with no box to confirm.
    EXPECT_THAT(exchanges(), ElementsAre(std::vector<int64_t>{41, 1, 0}));
}

TEST_F(RechargePanelsTest, OneChannelTopUpExchangesOnTheFirstZcUpdateOnly)
{
    usePlugins(1);
    auto panel = open<RechargeWealthPanel>();
    tapWidget(tile(panel, 1));
    tapWidget(child<engine::Node>(panel, "confirm_recharge_msg/ok_btn"));
    // The wait has to begin with the tap, before the plug-in has reported anything, because the ZC
    // update may arrive at any time after it.
    EXPECT_TRUE(panel->isPaying());
    settle();
    ASSERT_EQ(plugin()->payments.size(), 1u);
    // The money buys the pack, 52, while the exchange further down asks for the remembered
    // product, 21. Mixing up the two ids would sell the wrong item.
    EXPECT_EQ(plugin()->payments[0].at("product_id"), "52");
    EXPECT_EQ(toast(), std::string(ClientString::STRING_PAY_SUCCESS));
    EXPECT_TRUE(panel->isPaying()) << "a result leaves the wait";

    // An update of another field is no sign that the ZC have arrived and must not start the
    // exchange. Only the gold field does, which is the balance ZC prices are compared with.
    userUpdate(UpdateDefine::USER_FIELD_WEALTH);
    EXPECT_EQ(sent("SendBuyMallItem"), 0u);
    userUpdate(UpdateDefine::USER_FIELD_GOLD);
    EXPECT_THAT(exchanges(), ElementsAre(std::vector<int64_t>{21, 1, 0}));
    // The exchange changes the ZC balance and so causes an update of its own. The wait has to be
    // over by then, or each exchange would start another.
    userUpdate(UpdateDefine::USER_FIELD_GOLD);
    EXPECT_EQ(sent("SendBuyMallItem"), 1u) << "the exchange's own update sends nothing";
}

TEST_F(RechargePanelsTest, SeveralChannelsOpenTheChooserWithTheTopUpTip)
{
    usePlugins(2);
    auto panel = open<RechargeWealthPanel>();
    tapWidget(tile(panel, 1));
    auto layer = chooser();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getLocalZOrder(), RechargePayLayer::kZOrder);
    EXPECT_EQ(child<engine::Text>(layer, "tip")->getString(), "（是否花费100ZC购买10万金蛋？）");
    // The chooser names the pack that is paid for, while the tip above names the product it is
    // meant for and its price of 100 ZC.
    EXPECT_EQ(child<engine::Text>(layer, "name_info_text")->getString(), "140ZC");
    EXPECT_TRUE(panel->isPaying());

    // A failed payment keeps the wait; the first ZC update exchanges and removes the chooser.
    plugin(1)->nextCode = HallConstants::kPayFail;
    // Item 1 of the list belongs to plugin(1), the one that was told to fail above.
    tapWidget(child<engine::ListView>(layer, "pay_listview")->getItem(1));
    settle();
    EXPECT_THAT(boxes(), ElementsAre(std::string("ok")));
    answerBoxes(HallConstants::MSGBOX_RESULT_OK);
    EXPECT_TRUE(panel->isPaying());
    userUpdate(UpdateDefine::USER_FIELD_GOLD);
    EXPECT_THAT(exchanges(), ElementsAre(std::vector<int64_t>{21, 1, 0}));
    director().stepFrames(1);
    EXPECT_FALSE(chooser());

    // Closed before any update: nothing is ever exchanged.
    tapWidget(tile(panel, 1));
    ASSERT_TRUE(chooser());
    tapWidget(child<engine::Node>(chooser(), "close_btn"));
    // The chooser does not vanish with the tap; half a second is enough for it to close.
    step(0.5);
    EXPECT_FALSE(chooser());
    EXPECT_FALSE(panel->isPaying());
    userUpdate(UpdateDefine::USER_FIELD_GOLD);
    // The single request is the one from the first half of the test; closing the chooser ended the
    // wait, so the late update adds none.
    EXPECT_EQ(sent("SendBuyMallItem"), 1u);

    // A plain money product opens the chooser without the tip.
    tapWidget(tile(panel, 0));
    ASSERT_TRUE(chooser());
    EXPECT_EQ(child<engine::Text>(chooser(), "tip")->getString(), "请选择一种支付方式");
}

TEST_F(RechargePanelsTest, EachResultCodeShowsItsText)
{
    usePlugins(1);
    auto panel = open<RechargeDiamondPanel>();
    struct Case {
        int code;
        host::HostValue message;
        std::string box;
    };
    // The failure code appears twice with different messages: the empty text gives the text of the
    // code, the empty host value the failed-data text. The time-out row needs a message, since
    // that code has no text of its own.
    const Case cases[] = {
        {HallConstants::kPayNetworkError, "", std::string(ClientString::STRING_PAY_NETWORK_ERROR)},
        {HallConstants::kPayCancel, "", std::string(ClientString::STRING_PAY_CANCEL)},
        {HallConstants::kPayProductionInforIncomplete, "", std::string(ClientString::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE)},
        {HallConstants::kPayFail, "", std::string(ClientString::STRING_PAY_FAIL)},
        {HallConstants::kPayFail, host::HostValue(), std::string(ClientString::STRING_FAILED_TO_GET_DATA)},
        {HallConstants::kPayTimeOut, "已超时", "已超时"},
        {HallConstants::kPayInitFail, host::HostValue::fields({{"Message", "初始化失败"}}), "初始化失败"},
    };
    for (const auto& c : cases) {
        plugin()->nextCode = c.code;
        plugin()->nextMessage = c.message;
        // The payment starts at the manager and no tile is tapped, so the panel has to handle
        // results it did not ask for.
        thePayEventMgr().payInPlugin(panel->products()[0], plugin());
        settle();
        EXPECT_THAT(boxes(), ElementsAre(c.box)) << c.code;
        EXPECT_EQ(host::WaitingLayer::current(), nullptr);
        // Without this answer the box would still be listed in the next round, and the check for
        // exactly one box would fail.
        answerBoxes(HallConstants::MSGBOX_RESULT_OK);
    }
    // Seven results are reported but only two are logged; kPayFail is the one code that stands in
    // the table twice.
    EXPECT_EQ(analytics(), (Strings{"recharge_failed", "recharge_failed"}));
}

TEST_F(RechargePanelsTest, StillPayingAsksAndResetsTheReportingPlugin)
{
    usePlugins(2);
    auto panel = open<RechargeWealthPanel>();
    // Both answers end in exactly one reset, at different moments: Cancel resets at once, while OK
    // first shows a waiting layer and resets only when the player cancels that.
    for (int answer : {HallConstants::MSGBOX_RESULT_OK, HallConstants::MSGBOX_RESULT_CANCEL}) {
        plugin(1)->nextCode = HallConstants::kPayNowPaying;
        thePayEventMgr().payInPlugin(panel->products()[0], plugin(1));
        settle();
        ASSERT_THAT(boxes(), ElementsAre(std::string(ClientString::STRING_PAY_NOW_PAYING)));
        // Clears the record so that the counts below cover only what this answer caused, not the
        // payment before it or the previous round.
        host().calls().clear();
        answerBoxes(answer);
        pump();
        if (answer == HallConstants::MSGBOX_RESULT_OK) {
            auto wait = host::WaitingLayer::current();
            ASSERT_TRUE(wait);
            EXPECT_TRUE(wait->isCancellable());
            EXPECT_EQ(wait->getTimeout(), 0);
            EXPECT_EQ(host().calls().count("PayPlugin", "resetPayState"), 0u);
            wait->cancel();
            pump();
        }
        // Two plug-ins are installed, so the name in the call matters: the reset must go to the
        // one that reported, not simply to the first.
        ASSERT_EQ(host().calls().count("PayPlugin", "resetPayState"), 1u) << answer;
        EXPECT_EQ(host().calls().last("PayPlugin", "resetPayState")->args.s(0), "Weixin");
    }
}

TEST_F(RechargePanelsTest, ARedeliveredOrderSaysSoAndTheZcPanelOnlyToastsWithoutAPack)
{
    usePlugins(1);
    auto panel = open<RechargeZCPanel>();
    // The order has to be stored before replaceOrder() is called. It names pack 52, which this
    // panel sells, yet no tile was tapped.
    theHallConfigMgr().writePayOrderInfo(Json{{"product_id", "52"}});
    thePayEventMgr().replaceOrder(plugin());
    settle();
    EXPECT_EQ(toast(), std::string(ClientString::STRING_REPLACE_ORDER_SUCCESS));
    // The reward of a pack paid here appears within about 0.6 seconds, so a full second is long
    // enough to show that none comes.
    step(1);
    EXPECT_THAT(analytics(), IsEmpty());
    for (const auto& node : scene->getChildren())
        EXPECT_FALSE(std::dynamic_pointer_cast<ReceiveRewardsLayer>(node));

    plugin()->nextCode = HallConstants::kPayFail;
    // The id matches a pack of this panel, but matching is not enough: the panel logs only a
    // purchase that began with a tap on its own tile.
    thePayEventMgr().payInPlugin(RechargeProduct{52, "x", 12}, plugin());
    settle();
    EXPECT_THAT(analytics(), IsEmpty()) << "no pack of this panel was tapped";
    EXPECT_THAT(boxes(), ElementsAre(std::string("ok")));
}

TEST_F(RechargePanelsTest, PurchasesAreLoggedUnderThePanelsNames)
{
    usePlugins(1);
    auto wealth = open<RechargeWealthPanel>();
    tapWidget(tile(wealth, 0));
    tapWidget(child<engine::Node>(wealth, "confirm_recharge_msg/cancel_btn"));
    ASSERT_EQ(host().analyticsMgr().events.size(), 2u);
    // This refers into the list of events, so it must not be read after the list is cleared
    // further down.
    const auto& start = host().analyticsMgr().events[0];
    // The name is built from the price, here 6, and the panel's own word for its goods. The
    // purchase is logged at the tap on the tile, before anything is confirmed or paid.
    EXPECT_EQ(start.name, "6_Golden_egg_buy");
    EXPECT_EQ(start.label, "recharge_layer");
    EXPECT_EQ(start.values, (host::StrStrMap{{"ItemName", "6万金蛋"}, {"ItemPrice", "6"}}));
    EXPECT_EQ(host().analyticsMgr().events[1].name, "6_Golden_egg_cancel");
    // Removed so that the wealth panel cannot react to the payment made in the ZC panel and add
    // events of its own.
    wealth->removeFromParent();

    host().analyticsMgr().events.clear();
    auto zc = open<RechargeZCPanel>();
    tapWidget(tile(zc, 2)); // pays at once with one plug-in
    settle();
    EXPECT_EQ(analytics(), (Strings{"30_Zcoin_buy", "30_Zcoin_success"}));
    EXPECT_EQ(toast(), std::string(ClientString::STRING_PAY_SUCCESS));
}

TEST_F(RechargePanelsTest, AZcPackPaidHereEndsWithItsRewardAndTheGuideOnce)
{
    usePlugins(1);
    auto panel = open<RechargeZCPanel>();
    tapWidget(tile(panel, 1));
    settle();
    // The reward comes with a delay: nothing is there after 0.4 seconds, and it is there after
    // 0.6. The two steps pin the delay from both sides.
    step(0.4);
    auto rewards = [&] {
        size_t n = 0;
        for (const auto& node : scene->getChildren())
            n += std::dynamic_pointer_cast<ReceiveRewardsLayer>(node) != nullptr;
        return n;
    };
    auto guide = [&]() -> std::shared_ptr<PropGuideLayer> {
        for (const auto& node : scene->getChildren())
            if (auto layer = std::dynamic_pointer_cast<PropGuideLayer>(node))
                return layer;
        return nullptr;
    };
    EXPECT_EQ(rewards(), 0u);
    step(0.2);
    EXPECT_EQ(rewards(), 1u);
    ASSERT_TRUE(guide());
    EXPECT_EQ(guide()->getLocalZOrder(), RechargeZCPanel::kPopUpZOrder);
    // The hint is recorded as soon as it is shown, not when it is closed, and this record keeps it
    // from coming back.
    EXPECT_EQ(theHallConfigMgr()._propGuideConfig, "1");
    guide()->removeFromParent();
    // Runs over a copy, because removeFromParent() changes the list of children while the loop is
    // going through it.
    for (const auto& node : std::vector(scene->getChildren()))
        if (std::dynamic_pointer_cast<ReceiveRewardsLayer>(node))
            node->removeFromParent();

    tapWidget(tile(panel, 1));
    settle();
    step(1);
    // The second purchase gets its reward like the first; only the guide is held back by the
    // record.
    EXPECT_EQ(rewards(), 1u);
    EXPECT_FALSE(guide()) << "the hint is shown once";
}

TEST_F(RechargePanelsTest, TheChooserShowsOneButtonPerPluginAndClosesTwice)
{
    usePlugins(2);
    // The chooser works without a panel behind it; a product with id, name and price is all it is
    // given.
    auto layer = RechargePayLayer::create(RechargeProduct{7, "一箱", 6.5});
    scene->addChild(layer);
    step(0.3); // popped in
    auto list = child<engine::ListView>(layer, "pay_listview");
    ASSERT_EQ(list->getItemCount(), 2u);
    auto first = std::dynamic_pointer_cast<engine::Button>(list->getItem(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getTitleText(), "0");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Button>(list->getItem(1))->getTitleText(), "1");
    EXPECT_FALSE(child<engine::Node>(first, "btn_img")->isVisible());
    // The list is exactly as wide as its content: two buttons and the one gap between them. With n
    // buttons there are n - 1 gaps.
    EXPECT_FLOAT_EQ(list->getContentSize().width, 2 * first->getContentSize().width + list->getItemsMargin());
    EXPECT_EQ(child<engine::Text>(layer, "name_info_text")->getString(), "一箱");
    EXPECT_EQ(child<engine::TextAtlas>(layer, "price_num_atlas")->getString(), "6.5");

    tapWidget(list->getItem(1));
    settle();
    EXPECT_EQ(plugin(1)->payments.size(), 1u);
    ASSERT_EQ(layer->getParent(), scene.get()) << "the chooser stays after a payment";

    // The close event comes twice, once at the back key and once when the layer is really gone, so
    // a handler for it must bear being called again.
    int closes = 0;
    UiHandlerOwner owner;
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_CLOSE_PAY_LAYER, owner, [&] { ++closes; });
    pressBack();
    EXPECT_EQ(closes, 1);
    step(0.5);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(layer->getParent());

    // One plug-in pays at once; Windows offers none.
    usePlugins(1);
    // With a single plug-in there is nothing to choose, so the payment starts without a tap on any
    // button.
    scene->addChild(RechargePayLayer::create(RechargeProduct{7, "一箱", 6}));
    settle();
    EXPECT_EQ(plugin()->payments.size(), 1u);
    // The platform is switched before the layer is created. The plug-in's count stays at 1, the
    // payment of the layer before, so no new one was started.
    host().setPlatform(host::Platform::Windows);
    auto windows = RechargePayLayer::create(RechargeProduct{7, "一箱", 6});
    settle();
    EXPECT_EQ(child<engine::ListView>(windows, "pay_listview")->getItemCount(), 0u);
    EXPECT_EQ(plugin()->payments.size(), 1u);
}

// The entries overlap on purpose: the first two both claim item 7 of type 2, while item 5 belongs
// to the first alone. One unique id is a number and the other a text, and both must be read. The
// type 0 entry has no scheme, which the button has to cope with.
class PropGuideTest : public RechargeFixture {
protected:
    void SetUp() override
    {
        RechargeFixture::SetUp();
        resFile("config/propGuide.json",
                {{"prop",
                  {{{"propType", 2}, {"propId", {5, 7}}, {"scheme", "tmgame://nothing_here"}, {"propInstruction", "前"}, {"propUniqueId", 8}},
                   {{"propType", 2}, {"propId", {7}}, {"scheme", "tmgame://goto_recharge?showLayer=zc"}, {"propInstruction", "后"}, {"propUniqueId", "9"}},
                   {{"propType", 0}, {"propId", {10000}}, {"propInstruction", "充值"}, {"propUniqueId", 1}}}}});
    }
    // The item is set before the layer enters the scene. A pair that matches no entry is allowed
    // and records nothing.
    std::shared_ptr<PropGuideLayer> show(int type, int64_t id)
    {
        auto layer = PropGuideLayer::create();
        layer->setPropInfo(type, id);
        scene->addChild(layer);
        return layer;
    }
};

TEST_F(PropGuideTest, TheLaterEntryWinsAndEachHintIsRecordedOnce)
{
    auto later = show(2, 7);
    EXPECT_TRUE(child<engine::Node>(later, "normal_panel")->isVisible());
    EXPECT_FALSE(child<engine::Node>(later, "recharge_panel")->isVisible());
    EXPECT_EQ(child<engine::Text>(later, "normal_panel/tip_text")->getString(), "后");
    EXPECT_EQ(later->scheme(), "tmgame://goto_recharge?showLayer=zc");
    EXPECT_TRUE(TmClientLogic::checkPropConfig({{"Type", 2}, {"ItemId", 7}}));
    // Item 5 belongs only to the entry with the unique id 8, which has not been shown yet, so
    // recording 9 for item 7 must not mark it as seen.
    EXPECT_FALSE(TmClientLogic::checkPropConfig({{"Type", 2}, {"ItemId", 5}}));
    show(2, 5);
    show(4, 1); // no entry: nothing recorded, never an empty id
    // The unique ids are joined by semicolons in the order shown: 9 for item 7, then 8 for item 5.
    EXPECT_EQ(theHallConfigMgr()._propGuideConfig, "9;8");

    // Type 0 uses the recharge panel of the layout instead of the normal one, so exactly one of
    // the two is visible.
    auto recharge = show(0, 10000);
    EXPECT_TRUE(child<engine::Node>(recharge, "recharge_panel")->isVisible());
    EXPECT_FALSE(child<engine::Node>(recharge, "normal_panel")->isVisible());
    EXPECT_EQ(child<engine::Text>(recharge, "recharge_panel/tip_text")->getString(), "充值");
}

TEST_F(PropGuideTest, TheUseButtonLeavesOnlyWhenACommandRan)
{
    // Item 5 leads to the first entry, whose scheme names a command that does not exist. The layer
    // stays, so the player is not left with a hint that closed and did nothing.
    auto unknown = show(2, 5);
    tapWidget(child<engine::Node>(unknown, "normal_panel/use_btn"));
    EXPECT_TRUE(unknown->getParent()) << "no such command";
    unknown->removeFromParent();

    auto noScheme = show(0, 10000);
    tapWidget(child<engine::Node>(noScheme, "recharge_panel/use_btn"));
    EXPECT_TRUE(noScheme->getParent());
    // The use button could not close this hint, so a touch outside is the way to leave it.
    tap({5, 5});
    EXPECT_FALSE(noScheme->getParent()) << "a touch outside the panel removes it";

    // While a table has taken the app URLs over, nothing runs here.
    theTmClientLogic().setGameProcessAppUrlCallFunc([](const std::string&) {});
    // The scheme of this entry does work. Only the installed callback keeps it from running here,
    // even though that callback does nothing.
    auto atTable = show(2, 7);
    tapWidget(child<engine::Node>(atTable, "normal_panel/use_btn"));
    EXPECT_TRUE(atTable->getParent());
    // An empty function hands the app URLs back, and the same button on the same layer then runs
    // its command and removes the hint.
    theTmClientLogic().setGameProcessAppUrlCallFunc({});
    tapWidget(child<engine::Node>(atTable, "normal_panel/use_btn"));
    EXPECT_FALSE(atTable->getParent());
}

} // namespace
} // namespace hall::testing
