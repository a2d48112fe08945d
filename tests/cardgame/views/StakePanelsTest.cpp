// The stake of a hand around the doubling vote: the multiplier breakdown and the wager offer.
#include "TableViewFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/views/GameDepositEggLayer.h"
#include "cardgame/views/GameDoubleInfo.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/Widget.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using ::testing::ElementsAre;

// Fixture for the multiplier panel, with helpers that the wager tests inherit. Taps go to world
// coordinates, so a node's centre is taken from its world bounding box.
class StakePanelsTest : public TableViewFixture {
protected:
    static engine::Vec2 centreOf(const engine::Node& node)
    {
        const engine::Rect box = node.getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    size_t calls(std::string_view object, std::string_view op) { return host().calls().count(object, op); }
    // The recorded posts are emptied once the panel is open, so later counts hold only what the
    // test itself sets off. The panel is returned hidden.
    std::shared_ptr<GameDoubleInfo> openInfo()
    {
        openTable();
        auto info = openLayer<GameDoubleInfo>(GameDoubleInfo::kModuleName, {}, 1);
        posts.clear();
        return info;
    }
    // The order is fixed: common, own, other side, total. The expected lists in the tests rely on
    // it.
    std::vector<std::string> texts(const std::shared_ptr<GameDoubleInfo>& info) const
    {
        std::vector<std::string> shown;
        for (const char* name : {"time_common", "time_mine", "time_other", "time_total"})
            shown.push_back(textOf(info->findDescendantByName(name)));
        return shown;
    }
};

// --- the breakdown ---

TEST_F(StakePanelsTest, TheBreakdownCountsADecliningSeatAsOneAndTellsTheSeatAndTheHistory)
{
    auto info = openInfo();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->isVisible()) << "hidden until the seat's multiplier is tapped";
    // The common multiplier comes from the store's state and not from the event, so it has to be
    // set before the event is posted.
    TrelMoor::GameDataProbe::state(store())._gameTimes = 2;
    // The last seat's flag is 0, so its 2 counts as 1. The other side is seats two and four: (4 +
    // 1) / 2 = 2.5. The total is 2 x 2 x 2.5 = 10. The 9 belongs to the third seat and enters none
    // of the figures.
    BusPayload::DoubleInfo result{{1, 1, 1, 0}, {2, 4, 9, 2}, true};
    postEvent(E::E_EVENT_RESULT_TIME_INFO, result);
    EXPECT_THAT(texts(info), ElementsAre("2", "2", "2.5", "10"));
    ASSERT_TRUE(lastPayload(E::E_EVENT_DOUBLE_TIMES_CHANGE));
    EXPECT_DOUBLE_EQ(lastPayload(E::E_EVENT_DOUBLE_TIMES_CHANGE)->total, 10);
    ASSERT_EQ(countPosts(E::E_EVENT_DOUBLE_CHANGE), 1u);
    const auto* change = lastPayload(E::E_EVENT_DOUBLE_CHANGE);
    // The first pair includes the common multiplier of 2, giving 10 for the seat and 2 x 2.5 = 5
    // for the other side. The second pair is the bare values, 2 and 2.5.
    EXPECT_DOUBLE_EQ(change->myTimes, 10);
    EXPECT_DOUBLE_EQ(change->otherTimes, 5);
    EXPECT_DOUBLE_EQ(change->realMyTime, 2);
    EXPECT_DOUBLE_EQ(change->realOtherTime, 2.5);

    // Shown on the seat's tap, hidden by a touch on it.
    postEvent(E::E_EVENT_SHOW_DOUBLEINFO);
    EXPECT_TRUE(info->isVisible());
    tap({20, 20});
    EXPECT_FALSE(info->isVisible());

    // The result closes: every text reads 1 again.
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_THAT(texts(info), ElementsAre("1", "1", "1", "1"));
}

TEST_F(StakePanelsTest, ARestoredResultRefreshesTheSeatButAddsNoHistoryRows)
{
    auto info = openInfo();
    TrelMoor::GameDataProbe::state(store())._gameTimes = 1;
    // With the last field false the texts and the total are still refreshed, but no change event
    // follows. The other side is (1 + 2) / 2 = 1.5, and the third seat's 4 is again left out.
    postEvent(E::E_EVENT_RESULT_TIME_INFO, {{1, 1, 2, 1}, {1, 1, 4, 2}, false});
    EXPECT_THAT(texts(info), ElementsAre("1", "1", "1.5", "1.5"));
    ASSERT_TRUE(lastPayload(E::E_EVENT_DOUBLE_TIMES_CHANGE));
    EXPECT_DOUBLE_EQ(lastPayload(E::E_EVENT_DOUBLE_TIMES_CHANGE)->total, 1.5);
    EXPECT_EQ(countPosts(E::E_EVENT_DOUBLE_CHANGE), 0u);
}

TEST_F(StakePanelsTest, TheStoresDoublingResultCountsADecliningSeatAsOne)
{
    // A flag of 0 turns that seat's multiplier into 1 whatever was sent, so the 3 in the last
    // place is dropped. Flags 1 and 2 both leave the value as it is.
    EXPECT_EQ(BusPayload::normaliseDoubleTimes({1, 0, 0, 0}, {2, 1, 1, 3}), (std::array<int64_t, 4>{2, 1, 1, 1}));
    EXPECT_EQ(BusPayload::normaliseDoubleTimes({1, 2, 1, 2}, {2, 4, 2, 4}), (std::array<int64_t, 4>{2, 4, 2, 4}));
    openTable();
    msg::DoubleTimesResult body;
    body.final = true;
    body.playWithDoubleTimes = true;
    body.flag = {1, 0, 0, 0};
    body.gameTimes = {2, 1, 1, 3};
    tableMessage(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, body);
    posts.clear();
    EXPECT_DOUBLE_EQ(store().getDoubleTimesResult(), 2) << "2 x (1 + 1) / 2, not 2 x (1 + 3) / 2";
    ASSERT_TRUE(lastPayload(E::E_EVENT_RESULT_TIME_INFO));
    EXPECT_EQ(lastPayload(E::E_EVENT_RESULT_TIME_INFO)->times, (std::array<int64_t, 4>{2, 1, 1, 1}));
    // Asking the store for the result hands out the form that is not live, so the panel refreshes
    // without adding history rows a second time.
    EXPECT_FALSE(lastPayload(E::E_EVENT_RESULT_TIME_INFO)->live);
}

TEST_F(StakePanelsTest, MultipliersAreWrittenWithoutNeedlessDecimals)
{
    struct Case {
        double times;
        const char* text;
    };
    // Trailing zeros and a bare decimal point are left off, while both decimals of 3.25 are kept.
    for (const Case& c : {Case{1, "1"}, Case{10, "10"}, Case{1.5, "1.5"}, Case{2.5, "2.5"}, Case{3.25, "3.25"}})
        EXPECT_EQ(GameDoubleInfo::timesText(c.times), c.text) << c.times;
}

// --- the wager offer ---

class WagerOfferTest : public StakePanelsTest {
protected:
    // Seats a player with the given wealth and frozen money and then opens the offer. Both are set
    // before the layer is made, since its choice of buttons depends on them. Without an offer the
    // layer gets an empty argument.
    std::shared_ptr<GameDepositEggLayer> openOffer(int64_t wealth, uint32_t frozen, std::optional<BusPayload::PriceItem> offer)
    {
        openTable();
        auto me = session->GetMyself();
        me->wealth = wealth;
        store().setUserData(1, me);
        TrelMoor::GameDataProbe::state(store())._frozenMoney = frozen;
        auto layer = offer ? openLayer<GameDepositEggLayer>(GameDepositEggLayer::kModuleName, *offer, 3)
                           : openLayer<GameDepositEggLayer>(GameDepositEggLayer::kModuleName, {}, 3);
        posts.clear();
        return layer;
    }
    static engine::NodePtr part(const std::shared_ptr<GameDepositEggLayer>& layer, const char* name)
    {
        return layer->findDescendantByName(name);
    }
};

TEST_F(WagerOfferTest, TheOfferDropsInAfterAPauseWithPayOrRechargeByTheSpendableWealth)
{
    struct Case {
        uint32_t frozen;
        bool recharge;
    };
    // Spendable wealth is wealth less frozen money, compared with the cost of 500. With 600
    // frozen, 400 is left and recharge is shown; with 500 frozen, exactly 500 is left, which is
    // enough to pay.
    for (const Case& c : {Case{600, true}, Case{500, false}}) {
        SCOPED_TRACE(c.frozen);
        auto offer = openOffer(1000, c.frozen, BusPayload::PriceItem{500, 2005});
        ASSERT_TRUE(offer);
        auto panel = part(offer, "Panel_bg");
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->isVisible());
        for (const char* name : {"Btn_next", "Btn_get", "Btn_devote"})
            EXPECT_FALSE(part(offer, name)->isVisible()) << name;
        EXPECT_FLOAT_EQ(part(offer, "Btn_next")->getPositionX(), 682 - 215.3f);
        EXPECT_FLOAT_EQ(part(offer, "Btn_get")->getPositionX(), 682 + 215.3f);
        // At 0.85 s the pause is over and the panel is visible but still above its resting place.
        // At 1.35 s it must have come to rest at (682, 384).
        director().advance(0.85);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_GT(panel->getPositionY(), 384) << "dropping from the top";
        EXPECT_EQ(part(offer, "Btn_get")->isVisible(), c.recharge);
        EXPECT_EQ(part(offer, "Btn_devote")->isVisible(), !c.recharge);
        EXPECT_TRUE(part(offer, "Btn_next")->isVisible());
        EXPECT_EQ(textOf(part(offer, "Text_cost")), "500");
        director().advance(0.5);
        EXPECT_EQ(panel->getPosition(), engine::Vec2(682, 384));
        offer->removeFromParent();
        // Each case needs a fresh table, so the fixture is taken down and set up again inside the
        // loop. The framework's own teardown then still finds a fixture that is set up.
        TearDown();
        SetUp();
    }
}

TEST_F(WagerOfferTest, PayingBuysTheToolOnceAndClosesAWhileLater)
{
    auto offer = openOffer(1000, 0, BusPayload::PriceItem{500, 2005});
    director().advance(1.4);
    auto pay = part(offer, "Btn_devote");
    // Both taps come before the clock moves, so the second reaches an offer that has not closed
    // yet. It must not send a second purchase.
    tap(centreOf(*pay));
    tap(centreOf(*pay));
    ASSERT_EQ(calls("GameFrame", "SendBuyItem"), 1u);
    const auto* call = host().calls().last("GameFrame", "SendBuyItem");
    EXPECT_EQ(call->args.i(0), 2005);
    EXPECT_EQ(call->args.i(1), 1);
    // The offer is still there 0.75 s after paying and gone at 0.85 s, so the closing delay lies
    // between the two.
    director().advance(0.75);
    EXPECT_TRUE(offer->getParent());
    director().advance(0.1);
    EXPECT_FALSE(offer->getParent());
}

TEST_F(WagerOfferTest, RechargeOpensTheHallsDialogOverTheOfferAndTheOtherButtonsClose)
{
    auto offer = openOffer(100, 0, BusPayload::PriceItem{500, 2005});
    director().advance(1.4);
    tap(centreOf(*part(offer, "Btn_get")));
    engine::NodePtr dialog;
    // The dialog is found by elimination: it is the child that is neither the first one nor named
    // root.
    for (const auto& child : offer->getChildren())
        if (child->getName() != "root" && child != offer->getChildren().front())
            dialog = child;
    ASSERT_TRUE(dialog) << "the recharge dialog is the offer's child";
    EXPECT_EQ(dialog->getLocalZOrder(), GameDepositEggLayer::kRechargeZ);
    EXPECT_EQ(calls("GameFrame", "SendBuyItem"), 0u);
    offer->removeFromParent();

    // Each way of closing needs its own offer, as the one before has left the scene. The offer is
    // gone right after the tap, without the clock moving, unlike after a purchase.
    for (const char* button : {"Btn_next", "btn_close"}) {
        SCOPED_TRACE(button);
        auto again = openLayer<GameDepositEggLayer>(GameDepositEggLayer::kModuleName, BusPayload::PriceItem{500, 2005}, 3);
        director().advance(1.4);
        tap(centreOf(*part(again, button)));
        EXPECT_FALSE(again->getParent());
    }
    auto again = openLayer<GameDepositEggLayer>(GameDepositEggLayer::kModuleName, BusPayload::PriceItem{500, 2005}, 3);
    director().advance(1.4);
    tap({20, 20});
    EXPECT_FALSE(again->getParent()) << "a touch beside the panel";
}

TEST_F(WagerOfferTest, WithoutACostBothButtonsShowAndTheCostKeepsItsText)
{
    auto offer = openOffer(1000, 0, std::nullopt);
    // With no cost given the layer has nothing to write, so the text present at opening is kept
    // for comparison. With no price to compare, both the pay and the recharge button are offered.
    const std::string before = textOf(part(offer, "Text_cost"));
    director().advance(1.4);
    EXPECT_TRUE(part(offer, "Btn_get")->isVisible());
    EXPECT_TRUE(part(offer, "Btn_devote")->isVisible());
    EXPECT_EQ(textOf(part(offer, "Text_cost")), before);
    tap(centreOf(*part(offer, "Btn_next")));
    EXPECT_FALSE(offer->getParent());
}

} // namespace
} // namespace TrelMoor::testing
