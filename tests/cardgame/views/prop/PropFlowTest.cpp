// A prop thrown from the player card at a table the simulated table server plays with three
// robots: not held, it is bought in the room with the lobby's wealth and lands on the robot.
#include "../ServedTableViewFixture.h"
#include "../models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/UserInfoUI.h"
#include "cardgame/views/prop/PropAniBase.h"
#include "cardgame/views/prop/PropLayer.h"

#include "engine/ui/ListView.h"
#include "host/ItemPrototype.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaSession.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

// Adds nothing to the served table; it only gives the suite its name.
class PropFlowTest : public ServedTableViewFixture {};

TEST_F(PropFlowTest, AnUnheldPropThrownAtARobotIsBoughtAndLandsOnIt)
{
    prepareTableTexts(loader);
    auto flowers = std::make_shared<host::ItemPrototype>();
    // The price and the wealth below fix the expected balance: 5000 - 200 = 4800 after one
    // purchase.
    flowers->itemId = 1013;
    flowers->price = 200;
    host().objectMgr().itemPrototypes[1013] = flowers;
    auto& me = host().myself();
    me.wealth = 5000;
    openServed({}, 0);
    sim::TableLobbyHooks hooks;
    // The hook hands the server's purchases to the lobby session. It can be set only after
    // openServed, which creates the server.
    hooks.buyItem = [this](uint32_t item, uint32_t count) { return host().plazaSession().buyItem(item, count); };
    server->setLobbyHooks(hooks);
    // The seat at view 2 may still be empty after opening, so the clock is stepped for up to ten
    // seconds. The robot's id can be read only once gameUser is set.
    ASSERT_TRUE(runUntil([&] { return store().userData()[2].gameUser != nullptr; }, 10)) << "no robot on the right";
    const uint32_t robot = store().userData()[2].gameUser->GetId();

    // The layer that draws the flight is opened before the tap, so it is there when the landing is
    // announced.
    auto props = openLayer<PropLayer>(PropLayer::kModuleName, {}, 2, ConstDef::Tags::PROP_LAYER);
    auto card = openLayer<UserInfoUI>(UserInfoUI::kModuleName, BusPayload::View{2}, 1, ConstDef::Tags::USER_INFO_UI);
    ASSERT_TRUE(props && card);
    director().stepFrames(1);
    auto list = std::dynamic_pointer_cast<engine::ListView>(card->findDescendantByName("prop_list"));
    ASSERT_TRUE(list);
    const engine::Rect box = list->getItem(2)->getWorldBoundingBox();
    // Clearing the posts here makes the wait below count only landings that follow this tap.
    posts.clear();
    events().tap({box.midX(), box.midY()});
    ASSERT_TRUE(runUntil([&] { return countPosts(GameEvents::E_EVENT_INTERACTIVE_ITEM2) > 0; }, 5)) << "it never landed";

    EXPECT_EQ(me.wealth, 5000 - 200);
    EXPECT_EQ(host().calls().count("RoomSession", "SendBuyItemPacket"), 1u);
    auto landed = lastPayload(GameEvents::E_EVENT_INTERACTIVE_ITEM2);
    EXPECT_EQ(landed->senderView, 1);
    EXPECT_EQ(landed->targetView, 2);
    EXPECT_EQ(landed->itemId, 1013u);
    auto throws = host().calls().calls("GameFrame", "SendUseInteractiveItem");
    // One tap leads to two sends but a single purchase. The second send, at index 1, must name the
    // robot as its target.
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_EQ(throws[1]->args.i(1), robot);
    // runUntil stops at the first step that sees the landing, so the flight has not yet played out
    // and removed itself.
    ASSERT_EQ(props->flights()->getChildrenCount(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PropAniBase>(props->flights()->getChildren().front()));
}

} // namespace
} // namespace TrelMoor::testing
