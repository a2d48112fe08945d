// The auction house against the simulated web API: its request-dependent answers, and an item
// sold, found by its shared code and revoked through the house's screens over loopback HTTP.
#include "engine/base/Director.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/HallUiFixture.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/ui/AuctionHouseLayer.h"
#include "hall/ui/AuctionSellOptionLayer.h"
#include "hall/ui/AuctionSellSuccessLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeMyself.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/AuctionWebRoutes.h"
#include "sim/web/WebApiServer.h"
#include "WebFlowFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace sim::testing {
namespace {

using Json = nlohmann::json;
using Params = std::map<std::string, std::string>;
using hall::GameClientLibUtil;

LobbyFixture lobbyFixture() { return LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json"); }

// Asks the auction routes directly through answerFor, without HTTP or screens, so that each answer
// can be checked as JSON. User 10001 is the player and 10002 the seller of the sample order
// TM100001.
class AuctionWebRoutesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        web.setServerTime(kNow);
        // Wealth changes are only recorded here, in order, so a test can check who was credited or
        // charged and by how much.
        web.setCredit([this](const std::string& user, int64_t wealth) { credits.emplace_back(user, wealth); });
        AuctionWebRoutes::install(web, fixture);
    }
    Json get(const char* path, Params params) { return web.answerFor("GET", path, params); }
    Json post(const char* path, Params params) { return web.answerFor("POST", path, params); }
    Json search(const std::string& code) { return get("/v2/Auction/AuctionItemsOrder", {{"uid", "10001"}, {"AuctionCode", code}}); }
    // Gives the count from the user's first record of the item, or -1 if there is no record, which
    // keeps a missing record apart from a count of 0.
    int64_t held(const std::string& user, int64_t itemId)
    {
        // The answer is kept in a local because the loop walks a reference into it; a temporary
        // could be gone before the first pass.
        const Json answer = get("/v2/Auction/UserAuctionItems", {{"uid", user}});
        for (const Json& r : answer["Records"])
            if (r["ItemId"] == itemId)
                return r["ItemCount"].get<int64_t>();
        return -1;
    }
    // Finds one order in the user's own list by its shared code. Without a match the nullptr
    // becomes a null Json, which is_object() tells apart from a row.
    Json mine(const std::string& user, const std::string& code)
    {
        const Json answer = get("/v2/Auction/MyAuctionItemsOrder", {{"uid", user}});
        for (const Json& r : answer["Records"])
            if (r["ItemAuctionCode"] == code)
                return r;
        return nullptr;
    }

    // A fixed clock, so that expiry times can be compared with a known value.
    static constexpr int64_t kNow = 1'800'000'000;
    // Must stay above web, whose initialiser reads it: members are initialised in the order they
    // are declared. Each test gets its own copy, so a sale in one does not change the stock of
    // another.
    LobbyFixture fixture = lobbyFixture();
    WebApiServer web{fixture.webAnswers};
    std::vector<std::pair<std::string, int64_t>> credits;
};

// Across these tests AuctionStatus reads 1 while an order is on sale, 2 once bought and 3 once
// revoked; search answers only for the first.
TEST_F(AuctionWebRoutesTest, SearchFindsAKnownCodeOnSaleOnly)
{
    const Json found = search("TM100001");
    EXPECT_EQ(found["IsSuccess"], true);
    ASSERT_EQ(found["Records"].size(), 1u);
    const Json& r = found["Records"][0];
    EXPECT_EQ(r["ItemAuctionName"], "鲜花") << "named from the fixture's items";
    EXPECT_EQ(r["AuctioneerNickname"], "牌友乙");
    EXPECT_EQ(r["AuctionStatus"], 1);
    EXPECT_GT(r["ExpireTime"].get<int64_t>(), kNow);
    EXPECT_EQ(search("tm100001")["IsSuccess"], true) << "letters in any case";

    const Json unknown = search("ZZ1");
    EXPECT_EQ(unknown["IsSuccess"], false);
    EXPECT_EQ(unknown["Message"], "无此订单");
    EXPECT_EQ(search("TM099990")["IsSuccess"], false) << "sold";
    EXPECT_EQ(search("")["IsSuccess"], false);
}

TEST_F(AuctionWebRoutesTest, ASaleTakesItemsOutAndARevokeGivesThemBack)
{
    ASSERT_EQ(held("10001", 201), 5);
    const Params sale{{"Uid", "10001"}, {"ItemId", "201"}, {"Price", "50000"}, {"AuctionCount", "2"}};
    // Each case overrides one parameter of the valid sale, so the refusal can only come from that
    // one. A count of 6 is one more than the 5 held, and an item the user does not have gets the
    // same message as too few.
    struct Refused {
        Params changes;
        const char* message;
    } refused[] = {
        {{{"Price", "0"}}, "价格必须大于0"},
        {{{"AuctionCount", "0"}}, "数量必须大于0"},
        {{{"AuctionCount", "6"}}, "物品数量不足"},
        {{{"ItemId", "999"}}, "物品数量不足"},
        {{{"Price", "x"}}, "参数错误"},
    };
    for (const Refused& r : refused) {
        Params params = sale;
        for (const auto& [k, v] : r.changes)
            params[k] = v;
        const Json answer = post("/v2/Auction/ItemAuction", params);
        EXPECT_EQ(answer["IsSuccess"], false) << r.message;
        EXPECT_EQ(answer["Message"], r.message);
    }
    EXPECT_EQ(held("10001", 201), 5) << "refusals take nothing";

    const Json sold = post("/v2/Auction/ItemAuction", sale);
    ASSERT_EQ(sold["IsSuccess"], true);
    const std::string code = sold["ItemAuctionCode"];
    EXPECT_EQ(code.substr(0, 2), "TM");
    // The items leave the package when they are put on sale, not when they are bought: 5 - 2 = 3.
    EXPECT_EQ(held("10001", 201), 3);
    EXPECT_EQ(held("10002", 201), 5) << "each user has a package of their own";
    EXPECT_EQ(search(code)["Records"][0]["AuctionPrice"], 50000);
    const Json row = mine("10001", code);
    // Reading a string key from a const null Json throws, so the test stops here if the order is
    // not listed.
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["AuctionStatus"], 1);
    EXPECT_EQ(row["AuctioneerNickname"], "牌友甲");

    // The answer carries the id as a number while request parameters are strings, hence the
    // conversion.
    const Params revoke{{"Uid", "10001"}, {"AuctionId", std::to_string(row["ItemAuctionId"].get<int64_t>())}};
    EXPECT_EQ(post("/v2/Auction/ItemCancel", {{"Uid", "10002"}, {"AuctionId", revoke.at("AuctionId")}})["IsSuccess"], false)
        << "only its seller revokes it";
    EXPECT_EQ(post("/v2/Auction/ItemCancel", revoke)["IsSuccess"], true);
    EXPECT_EQ(mine("10001", code)["AuctionStatus"], 3);
    // The two items on sale come back: 3 + 2 = 5. The second revoke below must be refused, or they
    // would be given back twice.
    EXPECT_EQ(held("10001", 201), 5);
    EXPECT_EQ(post("/v2/Auction/ItemCancel", revoke)["IsSuccess"], false) << "once";
    EXPECT_EQ(search(code)["IsSuccess"], false);
}

TEST_F(AuctionWebRoutesTest, APurchaseMovesTheItemsAndTheWealth)
{
    // The id is looked up by the shared code, since a purchase names the order by id and not by
    // code.
    const int64_t id = search("TM100001")["Records"][0]["ItemAuctionId"];
    const Params buy{{"Uid", "10001"}, {"AuctionId", std::to_string(id)}};
    EXPECT_EQ(post("/v2/Auction/BuyProps", {{"Uid", "10002"}, {"AuctionId", std::to_string(id)}})["IsSuccess"], false)
        << "not one's own";
    EXPECT_EQ(post("/v2/Auction/BuyProps", buy)["IsSuccess"], true);
    // One purchase makes two entries, the buyer's charge first and then the seller's equal credit,
    // so the total wealth stays the same.
    EXPECT_EQ(credits, (std::vector<std::pair<std::string, int64_t>>{{"10001", -20000}, {"10002", 20000}}));
    // The buyer had 5 and the order held 10, which makes 15.
    EXPECT_EQ(held("10001", 201), 15);
    const Json bought = mine("10001", "TM100001");
    EXPECT_EQ(bought["AuctionStatus"], 2);
    EXPECT_EQ(bought["DealerId"], 10001);
    EXPECT_EQ(bought["DealerNickName"], "牌友甲");
    EXPECT_FALSE(bought["DealTime"].get<std::string>().empty());
    EXPECT_EQ(mine("10002", "TM100001")["AuctionStatus"], 2) << "the seller sees it sold";
    EXPECT_EQ(post("/v2/Auction/BuyProps", buy)["IsSuccess"], false) << "once";
    EXPECT_EQ(post("/v2/Auction/BuyProps", {{"Uid", "10001"}, {"AuctionId", "77777"}})["Message"], "无此订单");
    // Still the two entries of the one good purchase: the refused ones moved no wealth.
    EXPECT_EQ(credits.size(), 2u);
}

// Drives the auction screens by taps while a web server with the auction routes answers them.
// Answers arrive some time after a press, so the test polls with until() for what a request brings
// and uses step() for plain waiting.
class AuctionFlowTest : public WebFlowFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        startWeb({.userId = 10001}, [this](WebApiServer& web) { AuctionWebRoutes::install(web, m_fixture); });
    }
    // Taps the centre of the named node wherever it lies below the given one. A failed ASSERT
    // leaves only this helper: the failure is recorded, but the calling test goes on.
    void press(const engine::NodePtr& under, std::string_view name)
    {
        auto node = GameClientLibUtil::seekChildByName(under, name);
        ASSERT_TRUE(node) << name;
        tap(centreOf(*node));
    }
    // Null means either that no node has the name or that it is of another type.
    template <class T>
    static std::shared_ptr<T> named(const engine::NodePtr& under, std::string_view name)
    {
        return std::dynamic_pointer_cast<T>(GameClientLibUtil::seekChildByName(under, name));
    }

};

// The order's code ties the steps together: it is read from the success dialog, found again by
// search, and used to recognise the row that is revoked.
TEST_F(AuctionFlowTest, AnItemIsSoldFoundByItsSharedCodeAndRevoked)
{
    auto house = hall::AuctionHouseLayer::create();
    scene->addChild(house);
    step(0.3);
    press(house, "mine_package_label");
    auto tiles = named<engine::ScrollView>(house, "item_list");
    ASSERT_TRUE(until([&] { return tiles->getChildren().size() == 4; })) << "the fixture's package";
    EXPECT_EQ(named<engine::Text>(tiles->getChildren()[0], "count")->getString(), "5");

    // Two of the flowers at 88888.
    press(tiles->getChildren()[0], "auction_btn");
    auto sell = house->getChildByName("AuctionSellOptionLayer");
    ASSERT_TRUE(sell);
    step(0.3);
    // One press brings the amount to two, as the package count of 3 and the order's count of 2
    // show later.
    press(sell, "add_btn");
    auto price = named<engine::EditBox>(sell, "price_edit");
    price->type("88888");
    price->pressReturn();
    press(sell, "confirm_btn");
    std::shared_ptr<hall::AuctionSellSuccessLayer> success;
    // The assignment inside the condition keeps the dialog that ended the wait, so it need not be
    // looked up again.
    ASSERT_TRUE(until([&] {
        return (success = std::dynamic_pointer_cast<hall::AuctionSellSuccessLayer>(house->getChildByName("AuctionSellSuccessLayer"))) != nullptr;
    }));
    step(0.3);
    const std::string code = named<engine::Text>(success, "order_text")->getString();
    ASSERT_FALSE(code.empty());
    // What is copied here is what the paste button searches by later; the test never types the
    // code.
    press(success, "copy_order_btn");
    // The children are read anew on each poll, and the list is checked for being empty first,
    // because a reload may clear it before filling it.
    ASSERT_TRUE(until([&] {
        return !tiles->getChildren().empty() && named<engine::Text>(tiles->getChildren()[0], "count")->getString() == "3";
    })) << "the package reloaded without the two";
    step(0.5); // the success dialog has popped out

    // Found by the code pasted from the share text.
    press(house, "auction_house_label");
    press(house, "paste_btn");
    auto results = named<engine::ListView>(house, "auction_list");
    ASSERT_TRUE(until([&] { return results->getItemCount() == 1; }));
    EXPECT_EQ(named<engine::Text>(results->getItem(0), "order_num_text")->getString(), code);
    // The price is shown in units of 10000 and rounded to two places: 88888 / 10000 = 8.8888,
    // shown as 8.89, where cutting off would give 8.88.
    EXPECT_EQ(named<engine::Text>(results->getItem(0), "price_text")->getString(), "8.89万");
    EXPECT_EQ(named<engine::Text>(results->getItem(0), "count_text")->getString(), "2");

    // Revoked from my auctions.
    press(house, "mine_auction_label");
    auto mine = named<engine::ListView>(house, "mine_auction_list");
    // Rows alone are not enough: the waiting layer must be gone too before the row is tapped.
    ASSERT_TRUE(until([&] { return mine->getItemCount() > 0 && !host::WaitingLayer::current(); }));
    auto row = mine->getItem(0);
    ASSERT_EQ(named<engine::Text>(row, "order_num_text")->getString(), code) << "the newest first";
    ASSERT_TRUE(named<engine::Node>(row, "revoke_btn")->isVisible());
    press(row, "revoke_btn");
    // The revoke button first opens a message box, and the test goes on by answering it with OK.
    ASSERT_TRUE(host::MessageBoxLayer::top());
    host::MessageBoxLayer::top()->press(hall::HallConstants::MSGBOX_RESULT_OK);
    // This is the row fetched before the revoke, so its own state nodes have to change in place.
    ASSERT_TRUE(until([&] { return named<engine::Node>(row, "state_overdue")->isVisible(); }));
    EXPECT_FALSE(named<engine::Node>(row, "revoke_btn")->isVisible());
    // Asks the server object itself, so the check does not rest on what the screens show.
    EXPECT_EQ(m_web->answerFor("GET", "/v2/Auction/AuctionItemsOrder", {{"uid", "10001"}, {"AuctionCode", code}})["IsSuccess"], false)
        << "no longer on sale";
}

} // namespace
} // namespace sim::testing
