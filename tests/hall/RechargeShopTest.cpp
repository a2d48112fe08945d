// The shop scene, the small recharge dialog, the item tab and the item purchase dialog.
#include "RechargeFixture.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/ui/PropDetailsLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargeBalanceBoxes.h"
#include "hall/ui/RechargeDiamondPanel.h"
#include "hall/ui/RechargeLayer.h"
#include "hall/ui/RechargePropPanel.h"
#include "hall/ui/RechargeScene.h"
#include "hall/ui/RechargeWealthPanel.h"
#include "hall/ui/RechargeZCPanel.h"
#include "host/ItemPrototype.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "support/GoldenPicture.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::ElementsAre;
using Tab = RechargeScene::Tab;
namespace BuyItemResult = ServiceString::BuyItemResult;
namespace UpdateDefine = ServiceString::UpdateDefine;


class RechargeShopTest : public RechargeFixture {
protected:
    // One frame runs after the shop is added, so callers start from a scene that has already been
    // through a frame. Settings that decide the shop's tabs or buttons have to be in place before
    // this call.
    std::shared_ptr<RechargeScene> openShop()
    {
        auto shop = RechargeScene::create();
        scene->addChild(shop);
        director().stepFrames(1);
        return shop;
    }
    // Looks only at the direct children of the scene, in child order, and keeps those that are a T
    // or derived from it. A screen nested deeper is not found. The returned pointers keep the
    // nodes alive even after they leave the scene.
    template <class T>
    std::vector<std::shared_ptr<T>> onScene()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& node : scene->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(node))
                found.push_back(typed);
        return found;
    }
    // Stores the prototype under its id, so a second call with the same id replaces the first. A
    // price of 0 means the item is not sold in that currency. A mallid other than 0 makes the
    // purchase go out as a mall purchase, while 0 sends it as a plain item purchase.
    std::shared_ptr<host::ItemPrototype> item(uint32_t id, std::string name, int64_t price, int64_t zcPrice,
                                              uint32_t mallid = 0, bool onsale = true)
    {
        auto proto = std::make_shared<host::ItemPrototype>();
        proto->itemId = id;
        proto->name = std::move(name);
        proto->intro = "说明";
        proto->imageId = id;
        proto->price = price;
        proto->zcPrice = zcPrice;
        proto->mallid = mallid;
        proto->onsale = onsale;
        host().objectMgr().itemPrototypes[id] = proto;
        return proto;
    }
    // The 0.3 s give the dialog time to open before the caller taps in it or sends it an answer.
    std::shared_ptr<PropDetailsLayer> openDetails(const std::shared_ptr<host::ItemPrototype>& proto)
    {
        auto dialog = PropDetailsLayer::create(proto);
        scene->addChild(dialog);
        step(0.3);
        return dialog;
    }
    // A missing label gives "(none)" instead of an empty string, because the count label is
    // expected to be truly empty while the player types.
    static std::string text(const engine::NodePtr& under, std::string_view path)
    {
        auto label = child<engine::Text>(under, path);
        return label ? label->getString() : "(none)";
    }
};

TEST_F(RechargeShopTest, TabsStandInTheirOrderAndTheEventPicksThemByNumber)
{
    auto shop = openShop();
    EXPECT_THAT(shop->tabs(), ElementsAre(Tab::Wealth, Tab::Diamond, Tab::Item, Tab::ZC));
    EXPECT_EQ(shop->currentTab(), Tab::Wealth);
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeWealthPanel>(shop->panel()));
    EXPECT_FALSE(shop->tabButton(Tab::Wealth)->isEnabled()) << "the selected tab";
    EXPECT_FALSE(child<engine::Node>(shop, "replace_order_btn")->isVisible());

    // The result tells whether a handler took the event, not whether the tab changed: the number 7
    // below is taken as well, yet the ZC tab stays selected.
    EXPECT_TRUE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, RechargeScene::kShowZC));
    EXPECT_EQ(shop->currentTab(), Tab::ZC);
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeZCPanel>(shop->panel()));
    EXPECT_TRUE(shop->tabButton(Tab::Wealth)->isEnabled());
    EXPECT_TRUE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, 7)) << "still an open shop";
    EXPECT_EQ(shop->currentTab(), Tab::ZC);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, RechargeScene::kShowItem);
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargePropPanel>(shop->panel()));
    tapWidget(shop->tabButton(Tab::Diamond));
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeDiamondPanel>(shop->panel()));

    // The local pointer still holds the shop after it has left the scene, so the false below shows
    // that leaving the scene ends its event handling, without waiting for the object to be
    // destroyed.
    tapWidget(child<engine::Node>(shop, "back_btn"));
    EXPECT_FALSE(shop->getParent());
    EXPECT_FALSE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, 0)) << "a closed shop answers nothing";
}

// Two separate causes remove tabs here: the switch option hides diamonds, and an empty pack list
// removes ZC. The balance boxes of the shop follow its tabs, so only the wealth box is left.
TEST_F(RechargeShopTest, HiddenDiamondsAndNoPacksLeaveTwoTabsAndOneBox)
{
    // The options are bits of one number, so both are set with an or. The second one only reveals
    // the replace order button, which is hidden by default.
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_DIAMOND_HIDE | HallConstants::SWITCH_OPT_REPLACE_ORDER_SHOW;
    resFile("recharge/zc.json", {{"recharges", Json::array()}});
    auto shop = openShop();
    shop->showZCPanel();
    EXPECT_THAT(shop->tabs(), ElementsAre(Tab::Wealth, Tab::Item));
    EXPECT_EQ(shop->currentTab(), Tab::Wealth) << "a tab the shop lacks is ignored";
    EXPECT_TRUE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECHARGE_SCENE_SHOW, RechargeScene::kShowDiamond));
    EXPECT_EQ(shop->currentTab(), Tab::Wealth);
    EXPECT_TRUE(shop->balances().isShown(RechargeBalanceBoxes::Wealth));
    EXPECT_FALSE(shop->balances().isShown(RechargeBalanceBoxes::Diamond));
    EXPECT_FALSE(shop->balances().isShown(RechargeBalanceBoxes::ZC));
    EXPECT_TRUE(child<engine::Node>(shop, "replace_order_btn")->isVisible());

    // The small dialog follows a different rule from the shop: the diamond switch hides its
    // diamond box too, but the empty pack list does not take away its ZC box.
    auto dialog = RechargeLayer::create();
    EXPECT_TRUE(dialog->balances().isShown(RechargeBalanceBoxes::Wealth));
    EXPECT_TRUE(dialog->balances().isShown(RechargeBalanceBoxes::ZC));
    EXPECT_FALSE(dialog->balances().isShown(RechargeBalanceBoxes::Diamond));
}

TEST_F(RechargeShopTest, OpeningOnZcRightAwaySelectsItAndOnlyTheFirstChangedBalanceRefreshes)
{
    // The three amounts cover the display steps. 1234567 / 10000 is 123.4567, shown as 123.5 with
    // the wan picture; 300000000 is 3 times 100000000 and gets the yi picture; 20 is shown without
    // a unit.
    host().myself().wealth = 1234567;
    host().myself().diamond = 20;
    host().myself().gold = 300000000;
    auto shop = RechargeScene::create();
    // The tab is chosen before the shop joins the scene, without openShop() and its frame.
    // Entering the scene must not put the default wealth tab back.
    shop->showZCPanel();
    scene->addChild(shop);
    EXPECT_EQ(shop->currentTab(), Tab::ZC);
    EXPECT_TRUE(shop->tabButton(Tab::Wealth)->isEnabled());
    const auto atlas = [&](const char* name) { return child<engine::TextAtlas>(shop, name)->getString(); };
    EXPECT_EQ(atlas("wealth_atlas"), "123.5");
    EXPECT_TRUE(child<engine::Node>(shop, "wealth_panel/wan_img")->isVisible());
    EXPECT_TRUE(child<engine::Node>(shop, "zc_panel/yi_img")->isVisible());
    EXPECT_FALSE(child<engine::Node>(shop, "diamond_panel/wan_img")->isVisible());

    host().myself().wealth = 500;
    host().myself().diamond = 30;
    // Diamond is listed first, yet the wealth box is the one that refreshes. The order of the
    // boxes decides, not the order of the updated fields.
    host().myself().updatedFields = {UpdateDefine::USER_FIELD_DIAMOND, UpdateDefine::USER_FIELD_WEALTH};
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(atlas("wealth_atlas"), "500");
    EXPECT_EQ(atlas("diamond_atlas"), "20") << "only the first changed box";
    userUpdate(UpdateDefine::USER_FIELD_GOLD);
    EXPECT_EQ(atlas("zc_atlas"), "3.00") << "the box shows the converted text as it is";
    // A field that belongs to no box refreshes nothing: the diamond balance has been 30 since the
    // update above, but its box still reads 20.
    userUpdate(UpdateDefine::USER_FIELD_WEALTH + 1000);
    EXPECT_EQ(atlas("diamond_atlas"), "20");
}

TEST_F(RechargeShopTest, ReplaceOrderNeedsExactlyOnePlugin)
{
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_REPLACE_ORDER_SHOW;
    // The order to be replaced is the stored one, so it has to be written before the button is
    // tapped.
    theHallConfigMgr().writePayOrderInfo(Json{{"product_id", "52"}});
    auto shop = openShop(); // the stand-in's two plug-ins
    tapWidget(child<engine::Node>(shop, "replace_order_btn"));
    EXPECT_EQ(host().calls().count("PayPlugin", "replaceOrder"), 0u) << "several plug-ins: nothing";
    EXPECT_FALSE(toast());
    // Each case gets a new shop, opened after the number of plug-ins has been set. The old one is
    // taken off first so that it cannot answer as well.
    shop->removeFromParent();

    usePlugins(1);
    shop = openShop();
    tapWidget(child<engine::Node>(shop, "replace_order_btn"));
    // The plug-in's answer comes after the tap, so the toast is there only once the pending work
    // has run. The case without plug-ins below needs no such wait, as its toast comes with the tap
    // itself.
    settle();
    EXPECT_EQ(host().calls().count("PayPlugin", "replaceOrder"), 1u);
    EXPECT_EQ(toast(), std::string(ClientString::STRING_REPLACE_ORDER_SUCCESS)) << "the shown panel reports it";
    shop->removeFromParent();

    usePlugins(0);
    shop = openShop();
    tapWidget(child<engine::Node>(shop, "replace_order_btn"));
    EXPECT_EQ(toast(), std::string(ClientString::STRING_FAILED_TO_GET_DATA));
}

TEST_F(RechargeShopTest, TheRechargeDialogRaisesItsCloseHoweverItLeaves)
{
    int closes = 0;
    UiHandlerOwner owner;
    // The handler captures closes by reference. closes is declared before owner and therefore
    // outlives it.
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_RECHAREGE_LAYER_CLOSE, owner, [&] { ++closes; });
    auto dialog = RechargeLayer::create();
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeWealthPanel>(dialog->panel()));
    // The panels are switched while the dialog is not yet on a scene, so the show methods must
    // work on a detached dialog too.
    dialog->showWithDiamond();
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeDiamondPanel>(dialog->panel()));
    dialog->showWithProps();
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargePropPanel>(dialog->panel()));
    scene->addChild(dialog);
    step(0.3);
    tapWidget(child<engine::Node>(dialog, "close_btn"));
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(closes, 1);

    // The ways are the back key, a tap outside the frame and plain removal by code. The last one
    // bypasses the dialog's own closing, yet must raise the event as well.
    for (int way = 0; way < 3; ++way) {
        auto another = RechargeLayer::create();
        scene->addChild(another);
        step(0.3);
        if (way == 0)
            pressBack();
        else if (way == 1)
            tap({3, 3}); // outside the frame
        else
            another->removeFromParent();
        step(0.5);
        EXPECT_FALSE(another->getParent()) << way;
        // One close came from the button above, so the total has to be 2, 3 and 4 after the three
        // rounds. The 0.5 s before this also give a second event from the same dialog time to show
        // up, and that would break the count.
        EXPECT_EQ(closes, 2 + way) << way;
    }
}

TEST_F(RechargeShopTest, ItemTilesShowTheirPriceInOneCurrency)
{
    // A tile shows the wealth price if there is one and the ZC price otherwise. Item 51 has both,
    // 9999 and 5, and shows 9999 with the wealth picture; item 50 has no wealth price and shows
    // its 50 ZC.
    item(50, "喇叭", 0, 50);
    item(51, "记牌器", 9999, 5);
    item(52, "双倍积分卡", 1234567, 0);
    item(53, "金色的超级大喇叭", 15000, 0);
    item(54, "下架", 100, 0, 0, false);
    auto panel = RechargePropPanel::create({1000, 480});
    scene->addChild(panel);
    auto list = child<engine::ScrollView>(panel, "item_list");
    ASSERT_EQ(list->getChildren().size(), 4u) << "items not on sale are absent";
    struct Case {
        size_t tile;
        const char* price;
        const char* currency;
        bool unit;
    };
    // The tiles stand in the order of the item ids, so tile 0 is item 50 and tile 3 is item 53.
    // The wan unit is not used at 9999, while 15000 / 10000 gives 1.5 and 1234567 gives 123.5.
    const Case cases[] = {
        {0, "50", "images/Misc3/zc_img.png", false},
        {1, "9999", "images/Misc3/wealth_img.png", false},
        {2, "123.5", "images/Misc3/wealth_img.png", true},
        {3, "1.5", "images/Misc3/wealth_img.png", true},
    };
    for (const auto& c : cases) {
        const auto& tile = list->getChildren()[c.tile];
        EXPECT_EQ(child<engine::TextAtlas>(tile, "price_text")->getString(), c.price) << c.tile;
        EXPECT_EQ(child<engine::ImageView>(tile, "zc_img")->getRenderFile().name(), c.currency) << c.tile;
        EXPECT_EQ(child<engine::Node>(tile, "wan_img")->isVisible(), c.unit) << c.tile;
        EXPECT_FALSE(child<engine::Node>(tile, "extra_label")->isVisible());
    }
    EXPECT_EQ(RechargePropPanel::priceDisplay(1234567), (RechargePropPanel::Price{"123.5", "images/RechargeFull3/wan.png"}));
    // The name of item 53 has eight characters and gets the smaller size, while the five
    // characters of item 52 keep the normal one.
    EXPECT_FLOAT_EQ(child<engine::Text>(list->getChildren()[3], "item_title")->getFontSize(), RechargePropPanel::kLongNameSize);
    EXPECT_NE(child<engine::Text>(list->getChildren()[2], "item_title")->getFontSize(), RechargePropPanel::kLongNameSize);

    tapWidget(list->getChildren()[1]);
    ASSERT_EQ(onScene<PropDetailsLayer>().size(), 1u);
    // The tap's event must be the last one logged, so nothing that opens with the dialog may log
    // after it. The item id goes in as decimal text.
    const auto& logged = host().analyticsMgr().events.back();
    EXPECT_EQ(logged.name, "buy_item_btn_clicked");
    EXPECT_EQ(logged.values, (host::StrStrMap{{"ItemId", "51"}, {"ItemName", "记牌器"}}));
}

TEST_F(RechargeShopTest, TheRenameCardShowsToAWechatPlayerOnlyWhileItsSwitchIsSet)
{
    item(HallConstants::ITEM_RENAME_CARD, "改名卡", 1000, 0);
    // Each count comes from a newly created panel, so that the login type and switch options set
    // just before are the ones it is built with. The panel needs no scene for this.
    const auto tiles = [&] {
        auto panel = RechargePropPanel::create({1000, 480});
        return child<engine::ScrollView>(panel, "item_list")->getChildren().size();
    };
    EXPECT_EQ(tiles(), 1u) << "a password login";
    host().plazaController().loginType = ServiceString::GlobalDef::LOGIN_T_THIRD_PLATFORM;
    EXPECT_EQ(tiles(), 0u);
    // Against what its name suggests, setting this option brings the card back for a third-party
    // login: the count goes from 0 to 1.
    host().configMgr().switchOptions = HallConstants::SWITCH_OPT_RENAMW_HIDE;
    EXPECT_EQ(tiles(), 1u);
}

TEST_F(RechargeShopTest, ThePurchaseDialogPricesTheCountAndBuysInEitherCurrency)
{
    host().myself().wealth = 2500;
    host().myself().gold = 100;
    auto both = item(60, "积分卡", 1000, 10, 7);
    auto dialog = openDetails(both);
    // Both prices are multiplied by the count and compared with the balance of their currency. 3 x
    // 1000 = 3000 is more than the 2500 wealth and takes the too dear colour; 3 x 10 = 30 is
    // within the 100 gold, which is the balance behind ZC.
    dialog->setCount(3);
    EXPECT_EQ(text(dialog, "first_price"), "3000");
    EXPECT_EQ(text(dialog, "second_price"), "30");
    EXPECT_TRUE(child<engine::Node>(dialog, "or_text")->isVisible());
    EXPECT_EQ(child<engine::Text>(dialog, "first_price")->getTextColor(), PropDetailsLayer::kTooDear);
    EXPECT_EQ(child<engine::Text>(dialog, "second_price")->getTextColor(), PropDetailsLayer::kNormalPrice);
    // The first price grows with the count, so the text after it has to start at or beyond the
    // price's right edge.
    EXPECT_GE(child<engine::Node>(dialog, "or_text")->getBoundingBox().minX(),
              child<engine::Node>(dialog, "first_price")->getBoundingBox().maxX());
    // This handler takes the send and does nothing more, so no purchase answer reaches the dialog
    // between the two taps.
    host().onCall("PlazaSession", "SendBuyMallItem", [](const host::HostCall&) { return host::HostValue(); });
    // The tap still sends the purchase although 3000 wealth is more than the player has. The
    // colour is only a hint, and a shortage is handled when the answer arrives.
    tapWidget(child<engine::Node>(dialog, "wealth_buy_btn"));
    tapWidget(child<engine::Node>(dialog, "zc_buy_btn"));
    const auto calls = host().calls().calls("PlazaSession", "SendBuyMallItem");
    ASSERT_EQ(calls.size(), 2u);
    // The arguments are the mallid, not the item id 60, then the count, then 1 for paying with
    // wealth or 0 for ZC.
    EXPECT_EQ((std::vector<int64_t>{calls[0]->args.i(0), calls[0]->args.i(1), calls[0]->args.i(2)}), (std::vector<int64_t>{7, 3, 1}));
    EXPECT_EQ((std::vector<int64_t>{calls[1]->args.i(0), calls[1]->args.i(1), calls[1]->args.i(2)}), (std::vector<int64_t>{7, 3, 0}));
    dialog->removeFromParent();

    // A plain item, ZC only: one line, one button in the middle, bought as an item.
    auto plain = item(61, "鲜花", 0, 5);
    auto single = openDetails(plain);
    EXPECT_FALSE(child<engine::Node>(single, "second_price")->isVisible());
    EXPECT_FALSE(child<engine::Node>(single, "wealth_buy_btn")->isVisible());
    auto zcBtn = child<engine::Node>(single, "zc_buy_btn");
    // With a single currency the remaining button moves to the middle of the background instead of
    // keeping its place beside the hidden one.
    EXPECT_FLOAT_EQ(zcBtn->getPositionX(), child<engine::Node>(single, "bg_img")->getContentSize().width / 2);
    host().onCall("PlazaSession", "SendBuyItemPacket", [](const host::HostCall&) { return host::HostValue(); });
    single->setCount(3);
    tapWidget(zcBtn);
    const auto* sentItem = host().calls().last("PlazaSession", "SendBuyItemPacket");
    ASSERT_TRUE(sentItem);
    // Without a mallid the item id itself is sent, followed by the count and a flag that is false
    // when paying with ZC.
    EXPECT_EQ(sentItem->args.i(0), 61);
    EXPECT_EQ(sentItem->args.i(1), 3);
    EXPECT_FALSE(sentItem->args[2].toBool());
}

TEST_F(RechargeShopTest, TheCountStaysBetweenOneAndNinetyNine)
{
    auto dialog = openDetails(item(62, "鲜花", 10, 0));
    auto plus = child<engine::Button>(dialog, "plus_btn");
    auto minus = child<engine::Button>(dialog, "minus_btn");
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_TRUE(plus->isEnabled());
    // Starting one below the limit lets a single tap reach 99, which must switch the plus button
    // off. The price follows the tap: 99 x 10 = 990.
    dialog->setCount(98);
    tapWidget(plus);
    EXPECT_EQ(dialog->count(), 99);
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_EQ(text(dialog, "first_price"), "990");
    auto box = child<engine::EditBox>(dialog, "count_textfield");
    ASSERT_TRUE(box);
    // The first round starts from 99 and the 0 typed there is raised to 1. An empty entry also
    // counts as 1, and 1 itself is the lowest count allowed.
    for (const char* typed : {"0", "", "1"}) {
        box->openKeyboard();
        EXPECT_EQ(text(dialog, "count_text"), "") << "emptied while typing";
        box->type(typed);
        box->blur();
        EXPECT_EQ(dialog->count(), 1) << typed;
        // The edit box serves only for typing. Once it loses focus its own text is emptied, and
        // count_text shows the accepted count.
        EXPECT_EQ(box->getText(), "");
        EXPECT_FALSE(minus->isEnabled());
    }
    box->openKeyboard();
    box->type("45");
    box->blur();
    EXPECT_EQ(dialog->count(), 45);
    EXPECT_EQ(text(dialog, "count_text"), "45");
    EXPECT_TRUE(minus->isEnabled());
}

TEST_F(RechargeShopTest, TheBigHornNeedsThreeHundredThousandWealth)
{
    host().onCall("PlazaSession", "SendBuyItemPacket", [](const host::HostCall&) { return host::HostValue(); });
    // The item costs only 1000, which the player can pay in both attempts. The refusal therefore
    // comes from a separate minimum for this item, not from its price.
    auto dialog = openDetails(item(HallConstants::ITEM_BIG_HORN, "大喇叭", 1000, 0));
    host().myself().wealth = 299999;
    tapWidget(child<engine::Node>(dialog, "wealth_buy_btn"));
    EXPECT_EQ(toast(), std::string(ClientString::STRING_NO_ENOUGH_WEALTH_BUY_BIG_HORN));
    EXPECT_EQ(sent("SendBuyItemPacket"), 0u);
    // The balance changes while the same dialog stays open, so the minimum has to be checked at
    // the moment of the tap. Exactly 300000 is enough.
    host().myself().wealth = 300000;
    tapWidget(child<engine::Node>(dialog, "wealth_buy_btn"));
    EXPECT_EQ(sent("SendBuyItemPacket"), 1u);
}

TEST_F(RechargeShopTest, ASuccessKeepsTheDialogWithItsRewardAndFailuresCloseIt)
{
    auto proto = item(63, "鲜花", 10, 0);
    auto dialog = openDetails(proto);
    dialog->setCount(4);
    // Success arrives here as EVENT_BUY_ITEM, while the failures below use EVENT_BUY_MALL. The
    // dialog has to listen to both events, whichever way the item was bought.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_ITEM, BuyItemResult::BUY_ITEM_ERR_SUCCESS);
    step(0.5);
    EXPECT_EQ(dialog->getParent(), scene.get());
    ASSERT_EQ(onScene<ReceiveRewardsLayer>().size(), 1u);
    EXPECT_EQ(host().analyticsMgr().events.back().name, "buy_item_result");
    // The result code is logged as text, so a success reads "0".
    EXPECT_EQ(host().analyticsMgr().events.back().values->at("result"), "0");

    struct Case {
        int code;
        std::optional<std::string_view> toast;
    };
    // The code 99 stands for any answer the dialog has no text for: it still closes, but without a
    // toast.
    const Case cases[] = {
        {BuyItemResult::BUY_ITEM_ERR_CANT_FIND, ClientString::STRING_ITEM_NO_FIND},
        {BuyItemResult::BUY_ITEM_ERR_WEALTH_LOCKED, ClientString::STRING_DEPOSIT_WEALTH_ERR_LOCKED},
        {BuyItemResult::BUY_ITEM_ERR_DENYED, ClientString::STRING_AUCTION_BUY_PROPS_FAIL},
        {99, std::nullopt},
    };
    for (const auto& c : cases) {
        // The toast of the round before would otherwise still be there, and the last case expects
        // none at all.
        clearToast();
        auto another = openDetails(proto);
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, c.code);
        step(0.5);
        EXPECT_FALSE(another->getParent()) << c.code;
        // A toast is compared as an optional string, so that having no toast differs from having
        // an empty one.
        EXPECT_EQ(toast(), c.toast ? std::optional<std::string>(std::string(*c.toast)) : std::nullopt) << c.code;
    }
}

TEST_F(RechargeShopTest, ShortOfFundsOffersTheShopOnItsTab)
{
    auto proto = item(64, "鲜花", 10, 5, 9);
    // No shop open: OK opens one on wealth (no ZC packs, so also for ZC).
    resFile("recharge/zc.json", {{"recharges", Json::array()}});
    auto dialog = openDetails(proto);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_ZC);
    EXPECT_THAT(boxes(), ElementsAre(std::string(ClientString::STRING_ZC_NOT_ENOUGH_RECHARGE)));
    answerBoxes(HallConstants::MSGBOX_RESULT_OK);
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    // The dialog adds the shop to the scene itself, so it is looked up there. Exactly one may be
    // found.
    auto shops = onScene<RechargeScene>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->currentTab(), Tab::Wealth);

    // With the shop beneath, the answer switches its tab; Cancel opens nothing. (The shop's item
    // tab hears no purchase answers; its currency tabs would show their own exchange box too.)
    shops[0]->showItemPanel();
    auto again = openDetails(proto);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH);
    EXPECT_THAT(boxes(), ElementsAre(std::string(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE)));
    answerBoxes(HallConstants::MSGBOX_RESULT_OK);
    step(0.5);
    EXPECT_EQ(onScene<RechargeScene>().size(), 1u);
    EXPECT_EQ(shops[0]->currentTab(), Tab::Wealth);
    // The OK above moved the shop to its wealth tab, so the item tab is selected again before the
    // next answer.
    shops[0]->showItemPanel();
    auto third = openDetails(proto);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH);
    // Cancel declines only the recharge; the purchase dialog closes all the same.
    answerBoxes(HallConstants::MSGBOX_RESULT_CANCEL);
    step(0.5);
    EXPECT_FALSE(third->getParent());
}

TEST_F(RechargeShopTest, ZcShortWithPacksOpensTheShopOnZc)
{
    auto dialog = openDetails(item(65, "鲜花", 0, 5, 9));
    // Here the packs are left in place, so the shop has a ZC tab to open on. With the empty list
    // of the test before, the same answer leads to wealth.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BUY_MALL, BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_ZC);
    answerBoxes(HallConstants::MSGBOX_RESULT_OK);
    auto shops = onScene<RechargeScene>();
    ASSERT_EQ(shops.size(), 1u);
    EXPECT_EQ(shops[0]->currentTab(), Tab::ZC);
}

TEST_F(RechargeShopTest, ShopScreenshot)
{
    host().myself().wealth = 1234567;
    host().myself().diamond = 20;
    host().myself().gold = 300;
    // The returned pointer is dropped on purpose, as the scene holds the shop as its child.
    openShop();
    director().stepFrames(2);
    // The last argument is worked out in whole numbers: 683 x 384 x 4 is 1049088, and divided by
    // 200 that leaves 5245.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/recharge_scene.png", 6,
                                       683 * 384 * 4 / 200);
}

} // namespace
} // namespace hall::testing
