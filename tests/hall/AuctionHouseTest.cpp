// The auction house: its rules, the search page with the paste rule, my auctions with their marks
// and revoke, and my package's tiles; the requests read byte for byte off the scripted server.
#include "hall/ui/AuctionHouseLayer.h"
#include "hall/ui/AuctionOrderInfoLayer.h"
#include "hall/ui/AuctionPurchaseLayer.h"
#include "hall/ui/AuctionRules.h"
#include "hall/ui/AuctionSellOptionLayer.h"
#include "hall/ui/HallAdsPager.h"
#include "host/WaitingLayer.h"

#include "AuctionFixture.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/config/ClientString.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

namespace R = AuctionRules;
using testing::AuctionFixture;
using Json = nlohmann::json;

// Tests the auction rules as plain functions on tables of input, then drives the whole house
// screen against scripted answers. A screen test follows one path: script the answer, open the
// house, press or tap, let the web settle, then check the request that went out and what the rows,
// marks and toasts became. Tests about timing delay the answer and step the clock by hand instead
// of settling. Failure cases run on a screen that already holds rows, so they also show what a
// failed request must leave alone.
constexpr const char* kSearchPath = "/v2/Auction/AuctionItemsOrder";
constexpr const char* kMinePath = "/v2/Auction/MyAuctionItemsOrder";
constexpr const char* kPackagePath = "/v2/Auction/UserAuctionItems";
constexpr const char* kRevokePath = "/v2/Auction/ItemCancel";

// --- rules ---

TEST(AuctionRulesTest, PasteFindsTheCodeAfterTheFirstArrowThatLeadsOne)
{
    // nullopt stands for no code. The rows fix the shape: letters directly after an arrow, then
    // digits, ending at the first character that does not fit. "->Xy9z<-" thus gives Xy9,
    // "->12345<-" has no letters and "->AB<-" no digits. An arrow that leads no code is passed
    // over, so "->->TM7<-" still finds TM7.
    struct Row {
        const char* clipboard;
        std::optional<std::string> code;
    } rows[] = {
        {"复制口令 ->AB12345<- 打开游戏", "AB12345"},
        {"->AB12345 more", "AB12345"},
        {"->AB12345", "AB12345"},
        {"->AB1&uid=2", "AB1"},
        {"-> AB12345<-", std::nullopt},
        {"->12345<-", std::nullopt},
        {"AB12345", std::nullopt},
        {"->AB<-", std::nullopt},
        {"->->TM7<-", "TM7"},
        {"看看 ->12<- 然后 ->Xy9z<-", "Xy9"},
        {"->中文12", std::nullopt},
        {"", std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(R::pastedCode(r.clipboard), r.code) << r.clipboard;
}

TEST(AuctionRulesTest, MarksFollowTheStateTheDeviceClockAndWhoTheSellerIs)
{
    const int64_t now = 1000, me = 7;
    // Builds an order from just the fields that vary between the cases below; now and me stay at
    // 1000 and 7.
    auto marks = [&](int status, int64_t seller, int64_t buyer, int64_t expire) {
        AuctionOrder o;
        o.AuctionStatus = status;
        o.AuctioneerId = seller;
        o.DealerId = buyer;
        o.ExpireTime = expire;
        return R::marksOf(o, now, me);
    };
    using M = R::Marks;
    //                                      selling overdue sold   purchase details revoke
    EXPECT_EQ(marks(1, me, 0, now + 1), (M{true, false, false, false, false, true})) << "selling";
    // The status still says 1, but the end at 999 lies before 1000, so the order reads as overdue
    // and can no longer be revoked.
    EXPECT_EQ(marks(1, me, 0, now - 1), (M{false, true, false, false, false, false})) << "past its end";
    // Status 3 shows the overdue mark even with time left.
    EXPECT_EQ(marks(3, me, 0, now + 1), (M{false, true, false, false, false, false})) << "revoked";
    // Once sold, the expiry no longer counts: 999 is past, yet there is no overdue mark. Being the
    // seller gives the sold mark, being the buyer the purchase mark, and both get details.
    EXPECT_EQ(marks(2, me, 9, now - 1), (M{false, false, true, false, true, false})) << "sold by me";
    EXPECT_EQ(marks(2, 9, me, now - 1), (M{false, false, false, true, true, false})) << "bought by me";
    // Status 0 sets no mark at all, even for my own order with time left.
    EXPECT_EQ(marks(0, me, 0, now + 1), (M{})) << "not on sale";
}

TEST(AuctionRulesTest, PricesCountsAndShareText)
{
    // Below ten thousand the price is exact. Above it is divided and rounded to two decimals:
    // 123456 / 10000 = 12.3456 gives 12.35, and 250000000 / 100000000 gives 2.50.
    EXPECT_EQ(R::rowPriceText(9999), "9999");
    EXPECT_EQ(R::rowPriceText(123456), "12.35万");
    EXPECT_EQ(R::rowPriceText(250000000), "2.50亿");
    EXPECT_EQ(R::digits("0"), 0);
    // This exceeds a 32-bit integer, so the parse has to be done in 64 bits.
    EXPECT_EQ(R::digits("9999999999"), 9999999999) << "ten digits fit";
    // Empty text is no number, not zero; a sign or a letter anywhere refuses the whole text.
    EXPECT_EQ(R::digits(""), std::nullopt);
    EXPECT_EQ(R::digits("-5"), std::nullopt);
    EXPECT_EQ(R::digits("12a"), std::nullopt);
    // Text that is empty, zero or no number counts as 1. A larger count is cut to what is held, so
    // 7 of 5 becomes 5.
    struct Row {
        const char* typed;
        int64_t held;
        int64_t count;
    } rows[] = {{"", 5, 1}, {"0", 5, 1}, {"x", 5, 1}, {"3", 5, 3}, {"7", 5, 5}, {"99", 150, 99}};
    for (const Row& r : rows)
        EXPECT_EQ(R::typedCount(r.typed, r.held), r.count) << r.typed << " of " << r.held;
    // The limit is the smaller of the held count and 99.
    EXPECT_EQ(R::countLimit(150), 99);
    EXPECT_EQ(R::countLimit(5), 5);
    // The game's name stands in the template twice, so each occurrence has to be replaced, not
    // just the first.
    EXPECT_EQ(R::shareText("$GameName$:->$OrderNumber$<- $GameName$", "双升", "TM1"), "双升:->TM1<- 双升");
    // The hall's own share text carries the code so that a paste finds it.
    EXPECT_EQ(R::pastedCode(R::shareText(std::string(ClientString::STRING_AUCTION_ITEM_TEXT), "双升", "TM100234")), "TM100234");
}

// --- the house ---

class AuctionHouseTest : public AuctionFixture {
protected:
    std::shared_ptr<AuctionHouseLayer> openHouse() { return open(AuctionHouseLayer::create()); }
    // Null when the name is not found or the node is no ListView.
    std::shared_ptr<engine::ListView> list(const std::shared_ptr<AuctionHouseLayer>& house, const char* name)
    {
        return std::dynamic_pointer_cast<engine::ListView>(house->findDescendantByName(name));
    }
    engine::EditBoxPtr codeBox(const std::shared_ptr<AuctionHouseLayer>& house)
    {
        return std::dynamic_pointer_cast<engine::EditBox>(house->findDescendantByName("order_number_textfield"));
    }
    // The clipboard is filled before the press because the button reads it then. Settling
    // afterwards lets a search that was started get its answer, and does no harm when none was.
    void paste(const std::shared_ptr<AuctionHouseLayer>& house, const std::string& clipboard)
    {
        host().appDelegate().clipboard = clipboard;
        press(house, "paste_btn");
        settleWeb();
    }
};

TEST_F(AuctionHouseTest, PastingAShareTextSearchesItsCodeAndNothingElseSearches)
{
    answerJson(kSearchPath, records({order(31, "AB12345")}));
    auto house = openHouse();
    paste(house, "复制口令 ->AB12345<- 打开游戏");
    EXPECT_EQ(codeBox(house)->getText(), "AB12345");
    ASSERT_EQ(sentTo(kSearchPath).size(), 1u);
    EXPECT_EQ(sentTo(kSearchPath)[0]->method, "GET");
    // Compares the whole target, so the order of the parameters matters as well as their values.
    EXPECT_EQ(sentTo(kSearchPath)[0]->target, std::string(kSearchPath) + "?uid=4242&key=sk42&AuctionCode=AB12345&AppId=7");

    paste(house, "->AB12345 more");
    ASSERT_EQ(sentTo(kSearchPath).size(), 2u);
    EXPECT_EQ(sentTo(kSearchPath)[1]->params.at("AuctionCode"), "AB12345");

    // A marker text: a paste that finds no code must neither search nor overwrite what stands in
    // the box.
    codeBox(house)->setText("kept");
    for (const char* nothing : {"->12345<-", "AB12345", ""})
        paste(house, nothing);
    EXPECT_EQ(sentTo(kSearchPath).size(), 2u) << "no code, no search";
    EXPECT_EQ(codeBox(house)->getText(), "kept");
}

// A code taken from a clipboard goes out as one value: it cannot add a parameter of its own.
TEST_F(AuctionHouseTest, APastedOrTypedCodeIsOneEncodedValue)
{
    auto house = openHouse();
    // The paste rule itself stops at the ampersand, so only AB1 reaches the box and the request.
    paste(house, "->AB1&uid=2");
    ASSERT_EQ(sentTo(kSearchPath).size(), 1u);
    EXPECT_EQ(sentTo(kSearchPath)[0]->target, std::string(kSearchPath) + "?uid=4242&key=sk42&AuctionCode=AB1&AppId=7");

    // Typed text does not pass through the paste rule, so here the encoding has to do the work: &
    // goes out as %26 and = as %3D.
    codeBox(house)->setText("AB1&uid=2");
    press(house, "search_btn");
    settleWeb();
    ASSERT_EQ(sentTo(kSearchPath).size(), 2u);
    EXPECT_EQ(sentTo(kSearchPath)[1]->target, std::string(kSearchPath) + "?uid=4242&key=sk42&AuctionCode=AB1%26uid%3D2&AppId=7");
    // Read back after decoding, uid is still the player's and the code is whole again.
    EXPECT_EQ(sentTo(kSearchPath)[1]->params.at("uid"), "4242");
    EXPECT_EQ(sentTo(kSearchPath)[1]->params.at("AuctionCode"), "AB1&uid=2");
}

TEST_F(AuctionHouseTest, SearchRowsReplaceTheHintAndAFailedSearchKeepsThem)
{
    auto house = openHouse();
    EXPECT_TRUE(shown(house, "auction_house_tip")) << "the hint until rows come";
    EXPECT_TRUE(shown(house, "auction_house_page"));
    EXPECT_FALSE(shown(house, "auction_house_label")) << "the open tab's caption gives way to its image";
    EXPECT_TRUE(shown(house, "auction_house_btn"));

    // Two orders, so that the count below cannot be mistaken for a single leftover row.
    answerJson(kSearchPath, records({order(31, "AB12345"), order(32, "AB12346")}));
    codeBox(house)->setText("AB12345");
    press(house, "search_btn");
    settleWeb();
    // This pointer is kept through the failures below, so they are checked against the very list
    // that got the rows.
    auto rows = list(house, "auction_list");
    ASSERT_EQ(rows->getItemCount(), 2u);
    EXPECT_EQ(text(rows->getItem(0), "order_num_text"), "AB12345");
    EXPECT_EQ(text(rows->getItem(0), "prop_text"), "鲜花");
    EXPECT_EQ(text(rows->getItem(0), "count_text"), "3");
    EXPECT_EQ(text(rows->getItem(0), "price_text"), "12.35万");
    EXPECT_EQ(text(rows->getItem(0), "seller_id_text"), "10002");
    EXPECT_FALSE(shown(house, "auction_house_tip"));

    // The server's message is shown when it has text. An empty message, a success without records
    // and an HTTP error all fall back to the client's own text.
    struct Failure {
        testsupport::ScriptedWebServer::Answer answer;
        std::string_view toast;
    } failures[] = {
        {{200, R"({"IsSuccess": false, "Message": "无此订单"})"}, "无此订单"},
        {{200, R"({"IsSuccess": false, "Message": ""})"}, ClientString::STRING_AUCTION_SEARCH_NO_ITEM},
        {{200, R"({"IsSuccess": true, "Records": []})"}, ClientString::STRING_AUCTION_SEARCH_NO_ITEM},
        {{500, ""}, ClientString::STRING_AUCTION_SEARCH_NO_ITEM},
    };
    for (const Failure& f : failures) {
        // Without this the toast of the previous round would still be in the list, and the
        // comparison with a single toast would fail.
        clearToasts();
        web->answer(kSearchPath, f.answer);
        press(house, "search_btn");
        settleWeb();
        EXPECT_EQ(toasts(), only(f.toast));
        EXPECT_EQ(rows->getItemCount(), 2u) << "earlier rows stay";
        EXPECT_FALSE(shown(house, "auction_house_tip")) << "the hint stays hidden";
    }
}

TEST_F(AuctionHouseTest, TheSearchSpinnerIsUpUntilTheAnswer)
{
    // The answer is held back for half a second, which leaves time to look at the screen while the
    // search is running.
    web->answer(kSearchPath, {200, records({order(31, "AB1")}).dump(), std::chrono::milliseconds(500)});
    auto house = openHouse();
    // No settling after this press: the spinner must be checked before the answer arrives.
    press(house, "search_btn");
    ASSERT_EQ(sentTo(kSearchPath).size(), 1u);
    EXPECT_EQ(sentTo(kSearchPath)[0]->params.at("AuctionCode"), "") << "an empty code is sent too";
    auto page = house->findDescendantByName("auction_house_page");
    // Looks at the page's direct children only, so a spinner placed elsewhere in the house would
    // not count.
    auto spinner = [&] {
        for (const auto& child : page->getChildren())
            if (std::dynamic_pointer_cast<host::WaitingLayer>(child))
                return true;
        return false;
    };
    EXPECT_TRUE(spinner());
    // One second is well past the 500 ms delay, so the answer has come and the spinner must be
    // gone.
    step(1);
    EXPECT_FALSE(spinner());
}

TEST_F(AuctionHouseTest, MyAuctionsShowTheirStateAgainstTheDeviceClock)
{
    // One order for each outcome: on sale, ended one second ago, sold by me to 77, bought by me
    // from 10002, and revoked.
    answerJson(kMinePath, records({order(1, "TM1", 1, kMe), order(2, "TM2", 1, kMe, 0, kNow - 1), order(3, "TM3", 2, kMe, 77),
                                   order(4, "TM4", 2, 10002, kMe), order(5, "TM5", 3, kMe)}));
    auto house = openHouse();
    // Switching to the tab is what sends the request; opening the house alone does not load this
    // list.
    tapOn(house->findDescendantByName("mine_auction_label"));
    settleWeb();
    ASSERT_EQ(sentTo(kMinePath).size(), 1u);
    EXPECT_EQ(sentTo(kMinePath)[0]->target, std::string(kMinePath) + "?uid=4242&key=sk42&AppId=7");
    EXPECT_TRUE(shown(house, "mine_auction_page"));
    EXPECT_FALSE(shown(house, "auction_house_page"));
    EXPECT_TRUE(shown(house, "auction_house_label"));
    EXPECT_FALSE(shown(house, "mine_auction_label"));
    auto rows = list(house, "mine_auction_list");
    ASSERT_EQ(rows->getItemCount(), 5u);
    // The order of these names is the column order of the expected table below; change both
    // together.
    const char* marks[] = {"state_selling", "state_overdue", "state_sold", "state_purchase", "details_btn", "revoke_btn"};
    const std::vector<std::vector<bool>> expected = {
        {true, false, false, false, false, true},  {false, true, false, false, false, false}, {false, false, true, false, true, false},
        {false, false, false, true, true, false},  {false, true, false, false, false, false},
    };
    // Checks every mark on every row, so a mark shown in excess fails just like one that is
    // absent.
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t m = 0; m < std::size(marks); ++m)
            EXPECT_EQ(shown(rows->getItem(i), marks[m]), expected[i][m]) << "row " << i << " " << marks[m];

    // A failed reload leaves the page as it was, without a word.
    web->answer(kMinePath, {200, R"({"IsSuccess": false, "Message": "忙"})"});
    // Leaving the tab and coming back starts the reload that is meant to fail.
    tapOn(house->findDescendantByName("auction_house_label"));
    tapOn(house->findDescendantByName("mine_auction_label"));
    settleWeb();
    EXPECT_EQ(rows->getItemCount(), 5u);
    EXPECT_TRUE(toasts().empty());

    // Row 3 is TM4, the one bought by me, so the details have to show the other side, the seller.
    press(rows->getItem(3), "details_btn");
    auto details = house->getChildByName("AuctionOrderInfoLayer");
    ASSERT_TRUE(details) << "the details open in the house";
    step(0.3);
    EXPECT_EQ(text(details, "seller_text"), "牌友乙") << "bought by me: it names the seller";
}

TEST_F(AuctionHouseTest, ARevokeAsksFirstAndMarksTheRowOverdue)
{
    // Two revocable orders: the second is revoked and the first shows that its neighbour is
    // untouched.
    answerJson(kMinePath, records({order(8, "TM8", 1, kMe), order(9, "TM9", 1, kMe)}));
    auto house = openHouse();
    tapOn(house->findDescendantByName("mine_auction_label"));
    settleWeb();
    // The same row node is used to the end, so the final checks require it to be updated in place.
    auto row = list(house, "mine_auction_list")->getItem(1);

    press(row, "revoke_btn");
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), ClientString::STRING_AUCTION_REVOKE_MSG);
    // Cancelling must send nothing, which the request count at the end relies on too.
    answerBox(HallConstants::MSGBOX_RESULT_CANCEL);
    settleWeb();
    EXPECT_TRUE(sentTo(kRevokePath).empty()) << "cancelled";

    // A message from the server is shown as it is; a reply with no Message field and an HTTP error
    // both get the client's failure text.
    struct Failure {
        testsupport::ScriptedWebServer::Answer answer;
        std::string_view toast;
    } failures[] = {
        {{200, R"({"IsSuccess": false, "Message": "已售出"})"}, "已售出"},
        {{200, R"({"IsSuccess": false})"}, ClientString::STRING_AUCTION_REVOKE_FAIL_MSG},
        {{404, ""}, ClientString::STRING_AUCTION_REVOKE_FAIL_MSG},
    };
    // The button has to survive each failure, because the next round presses it again and answers
    // a new question box.
    for (const Failure& f : failures) {
        clearToasts();
        web->answer(kRevokePath, f.answer);
        press(row, "revoke_btn");
        answerBox(HallConstants::MSGBOX_RESULT_OK);
        settleWeb();
        EXPECT_EQ(toasts(), only(f.toast));
        EXPECT_TRUE(shown(row, "revoke_btn")) << "a failure leaves the row";
    }

    clearToasts();
    web->answer(kRevokePath, {200, R"({"IsSuccess": true})"});
    press(row, "revoke_btn");
    answerBox(HallConstants::MSGBOX_RESULT_OK);
    settleWeb();
    const auto sent = sentTo(kRevokePath);
    // Three failures and one success make four; the cancelled attempt adds none.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent.back()->method, "POST");
    // The form body writes Uid and Key with capitals, unlike the query strings above. AuctionId is
    // the order's ItemAuctionId, 9 for the second row.
    EXPECT_EQ(sent.back()->body, "Uid=4242&Key=sk42&AuctionId=9&AppId=7");
    EXPECT_EQ(toasts(), only(ClientString::STRING_AUCTION_REVOKE_SUCCESS_MSG));
    EXPECT_FALSE(shown(row, "state_selling"));
    EXPECT_FALSE(shown(row, "revoke_btn"));
    EXPECT_TRUE(shown(row, "state_overdue"));
    EXPECT_TRUE(shown(list(house, "mine_auction_list")->getItem(0), "revoke_btn")) << "only that row";
}

TEST_F(AuctionHouseTest, ARevokeAnsweredAfterTheHouseClosedIsIgnored)
{
    answerJson(kMinePath, records({order(8, "TM8", 1, kMe)}));
    // The delay keeps the revoke on its way while the house closes.
    web->answer(kRevokePath, {200, R"({"IsSuccess": true})", std::chrono::milliseconds(500)});
    auto house = openHouse();
    tapOn(house->findDescendantByName("mine_auction_label"));
    settleWeb();
    press(list(house, "mine_auction_list")->getItem(0), "revoke_btn");
    answerBox(HallConstants::MSGBOX_RESULT_OK);
    // Closed without settling first, or the answer would arrive while the house is still open.
    press(house, "back_btn");
    step(1);
    // The local pointer still keeps the object alive, so closing shows in the lost parent, not in
    // destruction.
    EXPECT_FALSE(house->getParent());
    EXPECT_TRUE(toasts().empty());
    // The log line proves that the answer did arrive and was dropped; a missing toast alone could
    // also mean that it never came.
    EXPECT_EQ(logged("the answer's owner is gone; dropped"), 1u);
}

TEST_F(AuctionHouseTest, PackageTilesFourToARowWithTheirPictures)
{
    // The records repeat items 201 and 101, leave 55 out of the catalogue and give the fourth a
    // count of 0. Repeated ids are not merged: five records make five tiles.
    answerJson(kPackagePath, {{"IsSuccess", true},
                              {"Records", Json::array({{{"ItemId", 201}, {"ItemName", "鲜花"}, {"ItemCount", 5}},
                                                       {{"ItemId", 101}, {"ItemName", "记牌器"}, {"ItemCount", 2}},
                                                       {{"ItemId", 55}, {"ItemName", "神秘卡"}, {"ItemCount", 1}},
                                                       {{"ItemId", 201}, {"ItemName", "鲜花"}, {"ItemCount", 0}},
                                                       {{"ItemId", 101}, {"ItemName", "记牌器"}, {"ItemCount", 4}}})}});
    auto house = openHouse();
    tapOn(house->findDescendantByName("mine_package_label"));
    settleWeb();
    ASSERT_EQ(sentTo(kPackagePath).size(), 1u);
    EXPECT_EQ(sentTo(kPackagePath)[0]->target, std::string(kPackagePath) + "?uid=4242&key=sk42&AppId=7");
    auto tiles = std::dynamic_pointer_cast<engine::ScrollView>(house->findDescendantByName("item_list"))->getChildren();
    ASSERT_EQ(tiles.size(), 5u);
    // Reads the file the picture is really drawn from, so a fallback image can be told from the
    // item's own.
    auto icon = [&](size_t i) {
        return std::dynamic_pointer_cast<engine::ImageView>(GameClientLibUtil::seekChildByName(tiles[i], "icon"))->getRenderFile().name();
    };
    // The image number is padded to three digits: 7 becomes 007.
    EXPECT_EQ(icon(0), "items/img/007.png");
    EXPECT_EQ(icon(1), "images/Package3/default.png") << "no picture of that number";
    EXPECT_EQ(icon(2), "images/Package3/default.png") << "not in the catalogue";
    EXPECT_EQ(text(tiles[1], "name_text"), "记牌器");
    EXPECT_EQ(text(tiles[1], "count"), "2");
    // Four to a row: the fifth starts the second row under the first.
    EXPECT_FLOAT_EQ(tiles[4]->getPositionX(), tiles[0]->getPositionX());
    // Y grows upwards, so the lower row has the smaller value.
    EXPECT_LT(tiles[4]->getPositionY(), tiles[0]->getPositionY());
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(tiles[i]->getPositionY(), tiles[0]->getPositionY());

    // This is the tile with a count of 0: it gives a toast and no sell dialog. The first tile,
    // with 5, opens the dialog.
    press(tiles[3], "auction_btn");
    EXPECT_EQ(toasts(), only(ClientString::STRING_AUCTION_PACKAGE_ITEM_NO_ENOUGH));
    EXPECT_FALSE(house->getChildByName("AuctionSellOptionLayer"));
    press(tiles[0], "auction_btn");
    EXPECT_TRUE(house->getChildByName("AuctionSellOptionLayer")) << "the sell dialog opens in the house";

    // A failed reload keeps the tiles.
    web->answer(kPackagePath, {500, ""});
    // Reloads directly, without a tab switch, and reads the kept package data instead of the
    // tiles.
    house->refreshMinePackage();
    settleWeb();
    EXPECT_EQ(house->package().size(), 5u);
}

TEST_F(AuctionHouseTest, AnOutsideTouchClosesUnlessItDismissesTheKeyboard)
{
    auto house = openHouse();
    auto box = codeBox(house);
    // Editing and then pressing return sets up the case in which the next outside touch belongs to
    // the keyboard.
    box->type("AB1");
    box->pressReturn();
    tap({5, 5});
    step(0.5);
    EXPECT_TRUE(house->getParent()) << "the touch that dismisses the keyboard";
    // A touch on the title lies within the panel, so it must not close the house even with the
    // keyboard done.
    tapOn(house->findDescendantByName("title_text"));
    step(0.5);
    EXPECT_TRUE(house->getParent()) << "inside the panel";
    // The same point as before, but with no editing in between, so this time the touch closes the
    // house.
    tap({5, 5});
    step(0.5);
    EXPECT_FALSE(house->getParent());
}

TEST_F(AuctionHouseTest, TheAdvertOpensTheHouse)
{
    // The advert adds the house to the scene by itself, so it is looked for among the scene's
    // children by type.
    HallAdsPager::onAdClicked({{"event", "AuctionHouse"}});
    bool opened = false;
    for (const auto& child : scene->getChildren())
        opened |= std::dynamic_pointer_cast<AuctionHouseLayer>(child) != nullptr;
    EXPECT_TRUE(opened);
    // Its dialogs are made with data: an advert naming one opens nothing.
    const size_t before = scene->getChildren().size();
    // The child count is compared, so a dialog of any type added to the scene would be noticed.
    HallAdsPager::onAdClicked({{"event", "AuctionPurchase"}});
    EXPECT_EQ(scene->getChildren().size(), before);
}

TEST_F(AuctionHouseTest, ScreenshotWithSearchResults)
{
    answerJson(kSearchPath, records({order(31, "TM100001"), order(32, "TM100002"), order(33, "TM100003")}));
    auto house = openHouse();
    codeBox(house)->setText("TM100001");
    press(house, "search_btn");
    settleWeb();
    // Gives movement on the screen time to come to rest, so the picture is the same on each run.
    step(0.5);
    // The last argument works out as 683 * 384 * 4 / 200 = 5245 in integer division, so it scales
    // with the picture's size.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/auction_house_layer.png", 6,
                                       683 * 384 * 4 / 200);
}

} // namespace
} // namespace hall
