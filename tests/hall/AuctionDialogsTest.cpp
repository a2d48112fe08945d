// The auction house's own dialogs: buying, putting up for sale, the sale's share text and an
// order's details, each in the house as the house opens them.
#include "hall/ui/AuctionHouseLayer.h"
#include "hall/ui/AuctionOrderInfoLayer.h"
#include "hall/ui/AuctionPurchaseLayer.h"
#include "hall/ui/AuctionSellOptionLayer.h"
#include "hall/ui/AuctionSellSuccessLayer.h"

#include "AuctionFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "hall/config/ClientString.h"
#include "host/GameInfo.h"
#include "host/WaitingLayer.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

using testing::AuctionFixture;
using Json = nlohmann::json;

constexpr const char* kSearchPath = "/v2/Auction/AuctionItemsOrder";
constexpr const char* kPackagePath = "/v2/Auction/UserAuctionItems";
constexpr const char* kBuyPath = "/v2/Auction/BuyProps";
constexpr const char* kSellPath = "/v2/Auction/ItemAuction";

// Common steps for the dialogs, either alone in the scene or inside a house. Web answers are
// scripted by path before the press that sends the request, and settleWeb() or a timed step then
// lets the answer arrive.
class AuctionDialogsTest : public AuctionFixture {
protected:
    // The house with a search that found these orders.
    std::shared_ptr<AuctionHouseLayer> houseWith(const std::vector<AuctionOrder>& orders)
    {
        // The answer has to be scripted before the search is pressed. The house is returned after
        // the web has settled, so its rows are already there.
        answerJson(kSearchPath, records(orders));
        auto house = open(AuctionHouseLayer::create());
        press(house, "search_btn");
        settleWeb();
        return house;
    }
    std::shared_ptr<engine::ListView> searchRows(const std::shared_ptr<AuctionHouseLayer>& house)
    {
        return std::dynamic_pointer_cast<engine::ListView>(house->findDescendantByName("auction_list"));
    }
    // The purchase dialog of the house's row.
    std::shared_ptr<AuctionPurchaseLayer> buyRow(const std::shared_ptr<AuctionHouseLayer>& house, size_t row)
    {
        // Presses the row's own button and picks the dialog up as a direct child of the house. The
        // result is null if no such dialog opened. Rows count from 0.
        press(searchRows(house)->getItem(row), "buy_btn");
        auto dialog = std::dynamic_pointer_cast<AuctionPurchaseLayer>(house->getChildByName("AuctionPurchaseLayer"));
        step(0.3);
        return dialog;
    }
    // Offers item 201 with the given number held. By default the dialog has no house to report to;
    // the sale test passes the house both as the link and as the parent.
    std::shared_ptr<AuctionSellOptionLayer> sellDialog(int64_t held, AuctionHouseLink house = {}, engine::Node* parent = nullptr)
    {
        AuctionPackageItem item{201, "鲜花", held};
        return open(AuctionSellOptionLayer::createWithData(item, std::move(house)), parent);
    }
    // Null when the name is absent or belongs to another kind of node.
    static engine::EditBoxPtr box(const engine::NodePtr& dialog, const char* name)
    {
        return std::dynamic_pointer_cast<engine::EditBox>(dialog->findDescendantByName(name));
    }
    // The name must exist and be a widget, since the cast result is used unchecked.
    static bool enabled(const engine::NodePtr& dialog, const char* name)
    {
        return std::dynamic_pointer_cast<engine::Widget>(dialog->findDescendantByName(name))->isEnabled();
    }
    // The caller's pointer keeps a closed dialog alive, so having no parent is the sign that it
    // was closed.
    static bool gone(const engine::NodePtr& dialog) { return !dialog->getParent(); }
};

// --- purchase ---

TEST_F(AuctionDialogsTest, ThePurchaseShowsTheLotAndItsUnit)
{
    auto o = order(31, "TM1");
    auto dialog = open(AuctionPurchaseLayer::createWithData(o));
    // The price is shown in units of ten thousand with two decimals: 123456 gives 12.3456, rounded
    // to 12.35, beside the 万 picture.
    EXPECT_EQ(text(dialog, "amount_text"), "12.35");
    EXPECT_TRUE(shown(dialog, "wan_img"));
    EXPECT_FALSE(shown(dialog, "yi_img"));
    EXPECT_EQ(text(dialog, "item_info"), "鲜花");
    EXPECT_EQ(text(dialog, "count_text"), "3");
    EXPECT_EQ(text(dialog, "nickname_text"), "牌友乙");
    EXPECT_EQ(text(dialog, "seller_id_text"), "10002");
    // From a hundred million the unit changes: 250000000 divided by 100000000 is 2.50, beside the
    // 亿 picture. Exactly one of the two unit pictures is visible in either case.
    o.AuctionPrice = 250000000;
    auto dear = open(AuctionPurchaseLayer::createWithData(o));
    EXPECT_EQ(text(dear, "amount_text"), "2.50");
    EXPECT_TRUE(shown(dear, "yi_img"));
    EXPECT_FALSE(shown(dear, "wan_img"));
}

TEST_F(AuctionDialogsTest, WealthEqualToThePriceBuysAndTheRowGoes)
{
    // Exactly the price of the lot, the lowest wealth that may buy. The next test holds one unit
    // less.
    host().myself().wealth = 123456;
    // The delay leaves the dialog waiting long enough for its spinner to be checked before the
    // answer closes it.
    web->answer(kBuyPath, {200, R"({"IsSuccess": true})", std::chrono::milliseconds(300)});
    auto house = houseWith({order(31, "TM1"), order(32, "TM2")});
    // The second of two rows is bought, so the checks below can tell that the right one was
    // removed and not simply the first.
    auto dialog = buyRow(house, 1);
    ASSERT_TRUE(dialog);
    press(dialog, "confirm_btn");
    EXPECT_TRUE(dialog->isWaiting());
    auto panel = dialog->findDescendantByName("bg_img");
    bool spinnerOnPanel = false;
    // The spinner belongs to the dialog's panel, not to the scene, so it is sought among the
    // panel's direct children at z-order 10.
    for (const auto& child : panel->getChildren())
        spinnerOnPanel |= std::dynamic_pointer_cast<host::WaitingLayer>(child) && child->getLocalZOrder() == 10;
    EXPECT_TRUE(spinnerOnPanel);
    step(1);
    const auto sent = sentTo(kBuyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->method, "POST");
    EXPECT_EQ(sent[0]->body, "Uid=4242&Key=sk42&AuctionId=32&AppId=7");
    EXPECT_EQ(toasts(), only(ClientString::STRING_AUCTION_BUY_PROPS_SUCCESS));
    EXPECT_TRUE(gone(dialog));
    ASSERT_EQ(searchRows(house)->getItemCount(), 1u) << "the bought row went";
    EXPECT_EQ(text(searchRows(house)->getItem(0), "order_num_text"), "TM1");
    // The stored results must shrink together with the visible rows, or the two would disagree
    // about which order a row stands for.
    EXPECT_EQ(house->searchResults().size(), 1u);
}

TEST_F(AuctionDialogsTest, OneUnitShortOffersTheShop)
{
    host().myself().wealth = 123455;
    auto house = houseWith({order(31, "TM1")});
    // Cancel comes first because OK leaves the shop in the scene, where the check for its absence
    // after Cancel would then find it. The same row serves both rounds, as nothing was bought.
    for (int answer : {HallConstants::MSGBOX_RESULT_CANCEL, HallConstants::MSGBOX_RESULT_OK}) {
        auto dialog = buyRow(house, 0);
        press(dialog, "confirm_btn");
        ASSERT_TRUE(host::MessageBoxLayer::top());
        EXPECT_EQ(host::MessageBoxLayer::top()->getText(), ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE);
        EXPECT_TRUE(host::MessageBoxLayer::top()->hasCancelButton());
        answerBox(answer);
        step(0.5);
        EXPECT_TRUE(gone(dialog)) << "either answer closes the purchase";
        EXPECT_EQ(scene->getChildByName("RechargeScene") != nullptr, answer == HallConstants::MSGBOX_RESULT_OK);
    }
    // The shortage is settled on the client, so no purchase request went out in either round.
    EXPECT_TRUE(sentTo(kBuyPath).empty());
    EXPECT_EQ(searchRows(house)->getItemCount(), 1u);
}

TEST_F(AuctionDialogsTest, ARefusedOrFailedPurchaseToastsAndKeepsTheRow)
{
    // More than the price, so the wealth check passes and the outcome rests on the server's
    // answer.
    host().myself().wealth = 1'000'000;
    struct Row {
        testsupport::ScriptedWebServer::Answer answer;
        std::string_view toast;
    } rows[] = {
        {{200, R"({"IsSuccess": false, "Message": "该物品已售出"})"}, "该物品已售出"},
        {{200, R"({"IsSuccess": false, "Message": ""})"}, ClientString::STRING_AUCTION_BUY_PROPS_FAIL},
        {{503, ""}, ClientString::STRING_AUCTION_BUY_PROPS_FAIL},
    };
    auto house = houseWith({order(31, "TM1")});
    for (const Row& r : rows) {
        // Toasts pile up over the rounds, so they are cleared to let one round's toast be compared
        // alone.
        clearToasts();
        web->answer(kBuyPath, r.answer);
        auto dialog = buyRow(house, 0);
        press(dialog, "confirm_btn");
        settleWeb();
        step(0.5);
        EXPECT_EQ(toasts(), only(r.toast));
        EXPECT_TRUE(gone(dialog));
        EXPECT_EQ(searchRows(house)->getItemCount(), 1u);
    }
}

TEST_F(AuctionDialogsTest, APurchaseAnsweredAfterItClosedIsDropped)
{
    host().myself().wealth = 1'000'000;
    // Late enough for the back key to close the dialog first; the one-second step afterwards runs
    // past the answer.
    web->answer(kBuyPath, {200, R"({"IsSuccess": true})", std::chrono::milliseconds(500)});
    auto house = houseWith({order(31, "TM1")});
    auto dialog = buyRow(house, 0);
    press(dialog, "confirm_btn");
    pressBack();
    step(1);
    EXPECT_TRUE(gone(dialog));
    EXPECT_TRUE(house->getParent()) << "the back key closed the purchase only";
    EXPECT_TRUE(toasts().empty());
    // The server accepted the purchase, yet the row stays: the answer's handler belonged to the
    // closed dialog, so nobody removes the row or shows a toast.
    EXPECT_EQ(searchRows(house)->getItemCount(), 1u);
    EXPECT_EQ(logged("the answer's owner is gone; dropped"), 1u);
}

// --- sell ---

TEST_F(AuctionDialogsTest, CountButtonsStopAtWhatIsHeldAndAtNinetyNine)
{
    struct Row {
        int64_t held;
        int64_t top;
    } rows[] = {{1, 1}, {5, 5}, {150, 99}};
    // The upper limit is the smaller of the number held and 99, so 5 held stops at 5 and 150 held
    // stops at 99. With one held, both buttons are disabled from the start.
    for (const Row& r : rows) {
        auto dialog = sellDialog(r.held);
        EXPECT_EQ(text(dialog, "count_text"), "1");
        EXPECT_EQ(text(dialog, "price_text"), "100000");
        EXPECT_FALSE(enabled(dialog, "reduce_btn"));
        EXPECT_EQ(enabled(dialog, "add_btn"), r.held > 1) << r.held;
        // The loop should end because the button becomes disabled; 120 merely bounds it. From 1,
        // reaching 99 takes 98 presses, so a missing limit would overshoot and fail the count
        // check instead of looping forever.
        for (int i = 0; i < 120 && enabled(dialog, "add_btn"); ++i)
            press(dialog, "add_btn");
        EXPECT_EQ(dialog->count(), r.top) << r.held;
        EXPECT_FALSE(enabled(dialog, "add_btn"));
        EXPECT_EQ(enabled(dialog, "reduce_btn"), r.top > 1);
        for (int i = 0; i < 120 && enabled(dialog, "reduce_btn"); ++i)
            press(dialog, "reduce_btn");
        EXPECT_EQ(dialog->count(), 1);
        dialog->removeFromParent();
    }
}

TEST_F(AuctionDialogsTest, TypedCountsAndPrices)
{
    auto dialog = sellDialog(5);
    auto count = box(dialog, "count_edit");
    auto price = box(dialog, "price_edit");
    ASSERT_TRUE(count && price);
    // Two digits are enough for the limit of 99, and ten digits bound what can be typed as a
    // price.
    EXPECT_EQ(count->getMaxLength(), 2);
    EXPECT_EQ(price->getMaxLength(), 10);
    EXPECT_EQ(count->getText(), "");
    struct Row {
        const char* typed;
        const char* shown;
    } counts[] = {{"0", "1"}, {"", "1"}, {"7", "5"}, {"3", "3"}};
    for (const Row& r : counts) {
        // The label carries the value and the edit box is just for typing: opening the keyboard
        // empties the label, and return writes the accepted value there and empties the box again.
        count->openKeyboard();
        EXPECT_EQ(text(dialog, "count_text"), "") << "emptied while typing";
        count->type(r.typed);
        count->pressReturn();
        EXPECT_EQ(text(dialog, "count_text"), r.shown) << r.typed;
        EXPECT_EQ(count->getText(), "");
    }
    EXPECT_TRUE(enabled(dialog, "add_btn"));

    // The price starts at 100000, so two steps of 500000 give 1100000. The next two buttons add
    // 1000000 and 5000000, which makes 7100000.
    press(dialog, "price_btn_1");
    press(dialog, "price_btn_1");
    EXPECT_EQ(text(dialog, "price_text"), "1100000") << "two 500000 steps add 1000000";
    press(dialog, "price_btn_2");
    press(dialog, "price_btn_3");
    EXPECT_EQ(dialog->price(), 7100000);
    price->openKeyboard();
    EXPECT_EQ(text(dialog, "price_text"), "");
    // The open price box leaves no number to add to. The count button is held back too, though the
    // count is 3 and 5 are held, so an unfinished price blocks both.
    press(dialog, "price_btn_3");
    press(dialog, "add_btn");
    EXPECT_EQ(dialog->price(), std::nullopt) << "the buttons change nothing while a box is empty";
    EXPECT_EQ(dialog->count(), 3);
    price->pressReturn();
    EXPECT_EQ(text(dialog, "price_text"), "100000") << "an empty box restores the start";
    // Ten nines fill the box and exceed 32 bits. The length limit applies to typing alone, so a
    // button can still add 5000000 and reach eleven digits.
    price->type("9999999999");
    price->pressReturn();
    EXPECT_EQ(dialog->price(), 9999999999);
    press(dialog, "price_btn_3");
    EXPECT_EQ(dialog->price(), 10004999999) << "past ten digits, in 64 bits";
}

TEST_F(AuctionDialogsTest, AnEmptyPriceOrCountSendsNothing)
{
    auto dialog = sellDialog(5);
    for (const char* name : {"count_edit", "price_edit"}) {
        clearToasts();
        // Opening the keyboard leaves the field without a value, which is the state in which
        // confirming must be refused before any request or overlay.
        box(dialog, name)->openKeyboard();
        press(dialog, "confirm_btn");
        settleWeb();
        EXPECT_EQ(toasts(), only(ClientString::STRING_AUCTION_WRONG_PARAM)) << name;
        EXPECT_FALSE(host::WaitingLayer::current());
        // Restores this field's starting value, so the next round has one empty field and not two.
        box(dialog, name)->pressReturn();
    }
    EXPECT_TRUE(sentTo(kSellPath).empty());
}

TEST_F(AuctionDialogsTest, ARefusalKeepsTheDialogWithTheServersMessage)
{
    web->answer(kSellPath, {200, R"({"IsSuccess": false, "Message": "价格必须大于0"})"});
    auto dialog = sellDialog(5);
    auto price = box(dialog, "price_edit");
    // Zero is kept as a price, unlike a typed count of 0, which becomes 1. Judging it is left to
    // the server.
    price->type("0");
    price->pressReturn();
    press(dialog, "add_btn");
    press(dialog, "confirm_btn");
    // Checked before the web settles: here the overlay is the shared waiting layer, whereas the
    // purchase dialog keeps a spinner on its panel.
    EXPECT_TRUE(host::WaitingLayer::current());
    settleWeb();
    const auto sent = sentTo(kSellPath);
    ASSERT_EQ(sent.size(), 1u) << "a typed 0 goes to the server";
    EXPECT_EQ(sent[0]->method, "POST");
    // The count is 2 because the add button was pressed once from 1; the price is the typed 0.
    EXPECT_EQ(sent[0]->body, "Uid=4242&Key=sk42&ItemId=201&Price=0&AuctionCount=2&AppId=7");
    EXPECT_FALSE(host::WaitingLayer::current());
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), "价格必须大于0");
    EXPECT_FALSE(gone(dialog));

    // A request that failed says nothing more.
    answerBox(HallConstants::MSGBOX_RESULT_OK);
    // The earlier message box has been answered, so an empty top() below speaks for this failed
    // request alone. The dialog stays open for another try.
    web->answer(kSellPath, {500, ""});
    press(dialog, "confirm_btn");
    settleWeb();
    EXPECT_FALSE(host::MessageBoxLayer::top());
    EXPECT_FALSE(gone(dialog));
    EXPECT_FALSE(host::WaitingLayer::current());
}

TEST_F(AuctionDialogsTest, ClosingDuringTheRequestTakesTheOverlayDown)
{
    // The sale succeeds on the server, but half a second later than the press, so the dialog is
    // closed while its request is still under way.
    web->answer(kSellPath, {200, R"({"IsSuccess": true, "ItemAuctionCode": "TM9"})", std::chrono::milliseconds(500)});
    auto dialog = sellDialog(5);
    press(dialog, "confirm_btn");
    EXPECT_TRUE(host::WaitingLayer::current());
    pressBack();
    // The overlay has to go with the dialog at once, not when the answer comes, or it would stay
    // over the scene in between.
    EXPECT_FALSE(host::WaitingLayer::current());
    step(1);
    EXPECT_TRUE(gone(dialog));
    // Looked for after the answer's time has passed: a success that arrives for a closed dialog
    // opens nothing.
    EXPECT_FALSE(scene->findDescendantByName("AuctionSellSuccessLayer"));
}

TEST_F(AuctionDialogsTest, ASaleOpensItsCodeInTheHouseAndCopyingReloadsThePackage)
{
    // The share text takes its game name from the main game's id, so that id and a matching game
    // entry are both put in place.
    host().configMgr().gameId = 230;
    auto game = std::make_shared<host::GameInfo>();
    game->id = 230;
    game->name = "双升";
    host().objectMgr().games[230] = game;
    web->answer(kSellPath, {200, R"({"IsSuccess": true, "ItemAuctionCode": "TM100234"})"});
    auto house = open(AuctionHouseLayer::create());
    // The house is both the link the dialog reports to and its parent node. The success dialog is
    // then expected among the children of the house.
    auto dialog = sellDialog(5, std::static_pointer_cast<AuctionHouseLayer>(house), house.get());
    press(dialog, "confirm_btn");
    settleWeb();
    step(0.5);
    EXPECT_TRUE(gone(dialog));
    auto success = std::dynamic_pointer_cast<AuctionSellSuccessLayer>(house->getChildByName("AuctionSellSuccessLayer"));
    ASSERT_TRUE(success) << "in the house";
    EXPECT_EQ(text(success, "order_text"), "TM100234");

    // Opening the house and selling may already have asked for the package, so the earlier
    // requests are counted and the copy is expected to add exactly one.
    const size_t packageAsked = sentTo(kPackagePath).size();
    // Drops the calls recorded so far, leaving the clipboard copy as the one delegate call to
    // compare.
    clearCalls();
    press(success, "copy_order_btn");
    step(0.5);
    const std::string copied = host().appDelegate().clipboard;
    // The code stands between the two arrows, which is what the paste step further down has to
    // find again inside the sentence.
    EXPECT_EQ(copied, "我在双升拍卖行上架了宝贝，订单号：->TM100234<-，复制本条消息后打开拍卖行粘贴即可查看！");
    EXPECT_EQ(callsOf({"AppDelegate"}), only("AppDelegate.copyToClipboard"));
    EXPECT_EQ(toasts(), only(ClientString::STRING_COPY_RIGHT));
    EXPECT_TRUE(gone(success));
    EXPECT_EQ(sentTo(kPackagePath).size(), packageAsked + 1) << "the house reloads its package";

    // The copied text pasted back finds the code.
    press(house, "paste_btn");
    settleWeb();
    // Stops the test here if nothing was sent, since back() on an empty list is undefined.
    ASSERT_FALSE(sentTo(kSearchPath).empty());
    EXPECT_EQ(sentTo(kSearchPath).back()->params.at("AuctionCode"), "TM100234");
}

TEST_F(AuctionDialogsTest, WithoutAMainGameTheShareTextNamesTheHall)
{
    // Id 0 stands for no main game and 999 for one with no entry; either way the client's own name
    // fills the place of the game's.
    for (uint32_t gameId : {0u, 999u}) {
        host().configMgr().gameId = gameId;
        auto success = AuctionSellSuccessLayer::createWithData("TM7");
        EXPECT_EQ(success->shareText(), "我在" + std::string(ClientString::STRING_CLIENT_NAME) +
                                            "拍卖行上架了宝贝，订单号：->TM7<-，复制本条消息后打开拍卖行粘贴即可查看！")
            << gameId;
    }
}

// --- details ---

TEST_F(AuctionDialogsTest, DetailsNameTheOtherSideOfTheDeal)
{
    auto sold = open(AuctionOrderInfoLayer::createWithData(order(3, "TM3", 2, kMe, 77)));
    EXPECT_EQ(text(sold, "seller_tip"), "买家：");
    EXPECT_EQ(text(sold, "seller_id_tip"), "买家ID：");
    EXPECT_EQ(text(sold, "seller_text"), "牌友丙");
    EXPECT_EQ(text(sold, "seller_id_text"), "77");
    EXPECT_EQ(text(sold, "buy_time_text"), "2026-12-20 21:15:08");
    EXPECT_EQ(text(sold, "buy_item_text"), "鲜花");
    EXPECT_EQ(text(sold, "buy_count_text"), "3");
    EXPECT_EQ(text(sold, "pay_amount_text"), "12.35");
    EXPECT_TRUE(shown(sold, "wan_img"));

    auto bought = open(AuctionOrderInfoLayer::createWithData(order(4, "TM4", 2, 10002, kMe)));
    EXPECT_EQ(text(bought, "seller_tip"), "卖家：");
    EXPECT_EQ(text(bought, "seller_id_tip"), "卖家ID：");
    EXPECT_EQ(text(bought, "seller_text"), "牌友乙");
    EXPECT_EQ(text(bought, "seller_id_text"), "10002");

    // The second dialog is on top of the first, so the touch and the button act on it. It has to
    // be gone before the back key is pressed, which then closes the first one.
    tap({5, 5});
    step(0.5);
    EXPECT_FALSE(gone(bought)) << "a touch outside does nothing";
    press(bought, "confirm_btn");
    step(0.5);
    EXPECT_TRUE(gone(bought));
    pressBack();
    step(0.5);
    EXPECT_TRUE(gone(sold));
}

} // namespace
} // namespace hall
