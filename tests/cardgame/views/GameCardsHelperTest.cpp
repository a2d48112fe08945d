// The card counter at a table in play: the button, the confirmation and the use request, the
// suit and seat views filled from the server's played lists, and the resets of a hand.
#include "PlayTableFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/views/GameCardsHelper.h"
#include "cardgame/views/GameEventEnum.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"
#include "host/UserItem.h"
#include "host/fake/FakeMyself.h"
#include "sim/table/TableRequestReader.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using ::testing::ElementsAre;

// Plays the card counter through taps, table messages and posted events, and checks both what it
// draws and what it sends. A test normally starts with openCounterTable(), which stocks the item
// and describes the table before opening it; onLayerMade() then puts the helper into the scene.
// Requests are counted and read back from the fake host's call log, while answers enter through
// counterAnswer() or are written straight into the store. A direct write to the store draws
// nothing by itself, so those tests follow it with an event or a tap.
class GameCardsHelperTest : public PlayTableFixture {
protected:
    void SetUp() override
    {
        PlayTableFixture::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile("TrelMoor/images/card/card-29603.plist"));
    }
    void TearDown() override
    {
        // The helper leaves the scene before the base fixture takes the table down. It is null
        // when no layer was made.
        if (helper)
            helper->removeFromParent();
        helper.reset();
        PlayTableFixture::TearDown();
    }
    void onLayerMade() override
    {
        auto kind = loader.require<LayerClass>(GameCardsHelper::kModuleName);
        ASSERT_TRUE(kind);
        helper = std::dynamic_pointer_cast<GameCardsHelper>(kind->create(loader, {}));
        ASSERT_TRUE(helper);
        scene->addChild(helper, 1);
    }
    void holdCounters(uint32_t count)
    {
        auto item = std::make_shared<host::UserItem>();
        item->itemId = GameCardsHelper::kCounter;
        item->count = count;
        host().myself().items[GameCardsHelper::kCounter] = item;
    }
    // The play scene of a table that allows the counter; `inUse`: the counter is used already.
    void openCounterTable(uint32_t owned, bool inUse = false)
    {
        // The item has to be in the player's bag before openPlay(), since the helper is made while
        // the table opens. An `owned` of 0 still stores an item, with a count of zero.
        holdCounters(owned);
        PlayTable t;
        t.hand = {0x39, 0x35, 0x15};
        TrelMoor::msg::SceneHead head;
        head.toolIds = {GameCardsHelper::kCounter};
        head.toolUsable = {{GameCardsHelper::kCounter, true}};
        // Index 0 is the player's own chair: with it set, the store reports the counter as used.
        head.toolUsed[0] = {{GameCardsHelper::kCounter, inUse}};
        t.head = head;
        openPlay(t);
    }
    engine::NodePtr part(const char* path) const { return helper->findDescendantByPath(path); }
    // A path that finds no node reads as not visible.
    bool visible(const char* path) const
    {
        auto node = part(path);
        return node && node->isVisible();
    }
    std::shared_ptr<engine::ImageView> suitSlot(uint8_t card, int copy) const
    {
        return std::dynamic_pointer_cast<engine::ImageView>(
            part("jipaiqi_bg/panel_color")->findDescendantByName(GameCardsHelper::suitSlot(card, copy)));
    }
    // The search stays inside panel_chair because slot names can coincide between the two views:
    // row 3, place 10 gives "card_310", which is also the suit view's name for the first copy of
    // 0x31.
    std::shared_ptr<engine::ImageView> seatSlot(int row, int place) const
    {
        return std::dynamic_pointer_cast<engine::ImageView>(
            part("jipaiqi_bg/panel_chair")->findDescendantByName("card_" + std::to_string(row) + std::to_string(place)));
    }
    void tapPart(const char* path) { tap(*part(path)); }
    // The server's answer to the counter's use, with every chair's played cards.
    void counterAnswer(TrelMoor::msg::PerChair<Bytes> played)
    {
        tableMessage(GameOpcode::SUB_S_USE_TOOL, TrelMoor::msg::UseTool{GameCardsHelper::kCounter, 1, 0, played});
    }
    // Looks at the latest game packet only. If another request has gone out since the counter's
    // use, or none was sent, the result is empty.
    std::optional<sim::UseToolRequest> lastUseTool()
    {
        auto call = host().calls().last("GameFrame", "SendGamePacket");
        auto packet = call ? call->args.obj<host::ClientPacket>(0) : nullptr;
        if (!packet || packet->GetSubOpcode() != GameOpcode::SUB_C_USE_TOOL)
            return std::nullopt;
        return sim::ReadUseToolRequest(*packet);
    }

    std::shared_ptr<GameCardsHelper> helper;
};

TEST_F(GameCardsHelperTest, SlotsAreMarkedCopyByCopyAndAThirdCopyOrAFaceDownCardIsPassedOver)
{
    // The name is built from the card's high digit, its low digit in decimal and the copy: 0x3a
    // with copy 1 gives 3, 10 and 1, so "card_3101". A face-down 0x00 has no slot and gives an
    // empty name.
    EXPECT_EQ(GameCardsHelper::suitSlot(0x31, 0), "card_310");
    EXPECT_EQ(GameCardsHelper::suitSlot(0x3a, 1), "card_3101");
    EXPECT_EQ(GameCardsHelper::suitSlot(0x5E, 0), "card_5140");
    EXPECT_EQ(GameCardsHelper::suitSlot(0x5F, 1), "card_5151");
    EXPECT_EQ(GameCardsHelper::suitSlot(0x00, 0), "");
    EXPECT_EQ(GameCardsHelper::cardImage(0x3a), "TrelMoor/images/card/card_3a.png");
    // Copies are counted across all the played lists and then the bottom cards, in that order. The
    // first two 0x31 take copies 0 and 1 and the third finds no slot left; 0x5F takes copy 0 from
    // the third list and copy 1 from the bottom, which ends with 0x21.
    const auto marked = GameCardsHelper::markedSlots({Bytes{0x31, 0x00}, Bytes{0x31}, Bytes{0x31, 0x5F}, Bytes{}},
                                                     Bytes{0x5F, 0x21});
    EXPECT_THAT(marked, ElementsAre("card_310", "card_311", "card_5150", "card_5151", "card_210"));
}

TEST_F(GameCardsHelperTest, ThreeCountersOnATableThatAllowsItAskAndSendOneUse)
{
    openCounterTable(3);
    ASSERT_TRUE(visible("btn_Jipaiqi"));
    EXPECT_FALSE(visible("jipaiqi_bg"));
    tapPart("btn_Jipaiqi");
    EXPECT_TRUE(helper->panelOpen());
    EXPECT_TRUE(visible("jipaiqi_bg/use_ok"));
    EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAtlas>(part("jipaiqi_bg/use_ok/jipaiqi_cnt/label_cnt"))->getString(), "3");
    EXPECT_TRUE(helper->flags() & GameCardsHelper::kConfirm);
    const size_t before = requestCount();
    tapPart("jipaiqi_bg/use_ok/btn_use");
    ASSERT_EQ(requestCount(), before + 1);
    auto request = lastUseTool();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->toolId, GameCardsHelper::kCounter);
    EXPECT_EQ(request->count, 1);
    // The confirmation closes on the tap itself, before any answer has arrived.
    EXPECT_FALSE(visible("jipaiqi_bg/use_ok"));
    EXPECT_FALSE(helper->flags() & GameCardsHelper::kConfirm);

    // The answer fills both views.
    counterAnswer({Bytes{0x31}, Bytes{0x31, 0x5F}, Bytes{0x22}, Bytes{}});
    // Chairs 0 and 1 played one 0x31 each, so both copies are marked although neither chair played
    // two. Suit cards are marked by dimming, while a played joker's slot is hidden.
    EXPECT_EQ(suitSlot(0x31, 0)->getOpacity(), GameCardsHelper::kDimmed);
    EXPECT_EQ(suitSlot(0x31, 1)->getOpacity(), GameCardsHelper::kDimmed) << "both heart aces";
    EXPECT_EQ(suitSlot(0x32, 0)->getOpacity(), 255);
    EXPECT_FALSE(suitSlot(0x5F, 0)->isVisible()) << "one big joker gone";
    EXPECT_TRUE(suitSlot(0x5F, 1)->isVisible());
    // Rows and places count from 0, so this is the second card of chair 1.
    EXPECT_EQ(seatSlot(1, 1)->getRenderFile().name(), "TrelMoor/images/card/card_5f.png");
}

TEST_F(GameCardsHelperTest, AHundredOrMoreCountersReadNinetyNinePlus)
{
    openCounterTable(150);
    tapPart("btn_Jipaiqi");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAtlas>(part("jipaiqi_bg/use_ok/jipaiqi_cnt/label_cnt"))->getString(),
              "99.");
}

TEST_F(GameCardsHelperTest, InUseTheButtonOnlyOpensAndClosesAndAReconnectBringsItBack)
{
    openCounterTable(0, true);
    ASSERT_TRUE(store().isUsedJiPaiQi());
    ASSERT_TRUE(visible("btn_Jipaiqi")) << "in use: the button is back after the rebuild";
    const size_t before = requestCount();
    // With the counter in use and none left in the bag, the tap skips the confirmation, and
    // neither tap sends a request.
    tapPart("btn_Jipaiqi");
    EXPECT_TRUE(helper->panelOpen());
    EXPECT_FALSE(visible("jipaiqi_bg/use_ok"));
    tapPart("btn_Jipaiqi");
    EXPECT_FALSE(helper->panelOpen());
    EXPECT_EQ(requestCount(), before);
}

TEST_F(GameCardsHelperTest, AnotherSeatsCounterRedrawsNothingAndTheSeatTabSortsOnItsSecondTap)
{
    openCounterTable(3, true);
    tapPart("btn_Jipaiqi");
    // The store's lists are numbered by seat from 1 and the rows from 0, so list 2 is drawn in row
    // 1. The cards are set after the panel has opened, so they show up only once something redraws
    // the slots.
    TrelMoor::GameDataProbe::state(store())._userAllOutCards[2] = {0x31, 0x4D, 0x22};
    // The last value is the seat that used the counter. Seat 2 leaves the drawing alone; seat 1,
    // the player's own, redraws it from the store, including the cards that seat 2 played.
    postEvent(E::E_EVENT_USE_TOOL, {GameCardsHelper::kCounter, 1, 2});
    EXPECT_EQ(suitSlot(0x31, 0)->getOpacity(), 255) << "another seat's counter";
    postEvent(E::E_EVENT_USE_TOOL, {GameCardsHelper::kCounter, 1, 1});
    EXPECT_EQ(suitSlot(0x31, 0)->getOpacity(), GameCardsHelper::kDimmed);

    // The first tap only switches views and keeps the order of play; a tap on the tab already
    // shown turns sorting on.
    tapPart("jipaiqi_bg/btn_chair");
    EXPECT_TRUE(visible("jipaiqi_bg/panel_chair"));
    EXPECT_FALSE(visible("jipaiqi_bg/panel_color"));
    EXPECT_FALSE(helper->sorted());
    EXPECT_EQ(seatSlot(1, 0)->getRenderFile().name(), GameCardsHelper::cardImage(0x31)) << "in play order";
    tapPart("jipaiqi_bg/btn_chair");
    EXPECT_TRUE(helper->sorted());
    Bytes sorted = {0x31, 0x4D, 0x22};
    // The expected order comes from the table's own rules, so the test holds no fixed order of its
    // own.
    store().logic()->SortCards(sorted, false);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(seatSlot(1, k)->getRenderFile().name(), GameCardsHelper::cardImage(sorted[size_t(k)])) << k;
    tapPart("jipaiqi_bg/btn_color");
    EXPECT_TRUE(visible("jipaiqi_bg/panel_color"));
    EXPECT_FALSE(visible("jipaiqi_bg/panel_chair"));
}

TEST_F(GameCardsHelperTest, TheBottomCardsAreMarkedDuringPlay)
{
    openCounterTable(3, true);
    // Set before the tap, because opening the panel is what draws the slots here; no use event
    // follows. Two equal bottom cards take both copies.
    TrelMoor::GameDataProbe::state(store())._hideCards = {0x2D, 0x2D};
    tapPart("btn_Jipaiqi");
    EXPECT_EQ(suitSlot(0x2D, 0)->getOpacity(), GameCardsHelper::kDimmed);
    EXPECT_EQ(suitSlot(0x2D, 1)->getOpacity(), GameCardsHelper::kDimmed);
}

TEST_F(GameCardsHelperTest, AHandEndClosesHidesAndRebuilds)
{
    openCounterTable(3, true);
    tapPart("btn_Jipaiqi");
    TrelMoor::GameDataProbe::state(store())._userAllOutCards[1] = {0x31, 0x5E};
    postEvent(E::E_EVENT_USE_TOOL, {GameCardsHelper::kCounter, 1, 1});
    // Makes sure there is a mark to undo; otherwise the full opacity checked after the hand's end
    // would prove nothing.
    ASSERT_EQ(suitSlot(0x31, 0)->getOpacity(), GameCardsHelper::kDimmed);
    postEvent(E::EVENT_GAME_END, GameResult{});
    EXPECT_FALSE(helper->panelOpen());
    EXPECT_FALSE(visible("btn_Jipaiqi"));
    EXPECT_EQ(helper->flags(), 0u);
    EXPECT_EQ(suitSlot(0x31, 0)->getOpacity(), 255);
    EXPECT_TRUE(suitSlot(0x5E, 0)->isVisible());
    // Row 0 held list 1's cards; an empty file name means that the slot's picture was taken away.
    EXPECT_EQ(seatSlot(0, 0)->getRenderFile().name(), "");
}

TEST_F(GameCardsHelperTest, AUseFromThePlayerCardGoesOutOnlyWhileInPlay)
{
    openCounterTable(3);
    const size_t before = requestCount();
    postEvent(E::EVENT_USER_CARD_HELPER);
    ASSERT_EQ(requestCount(), before + 1);
    EXPECT_TRUE(lastUseTool());
    // Seated but no longer playing: from here both ways in, the player card's event and a
    // successful item use, must leave the count at the single request sent above.
    session->GetMyself()->status = host::GameDefine::ROOM_US_SIT;
    postEvent(E::EVENT_USER_CARD_HELPER);
    postEvent(E::E_EVENT_USE_ITEM, {host::UseItemResult::USE_ITEM_ERR_SUCCESS, GameCardsHelper::kCounter});
    EXPECT_EQ(requestCount(), before + 1) << "not in play";
}

TEST_F(GameCardsHelperTest, TheOpenCounterLooksAsStored)
{
    openCounterTable(3, true);
    // The answer arrives while the panel is still closed, so the picture also depends on the cards
    // being there when it opens.
    counterAnswer({Bytes{0x31, 0x32}, Bytes{0x31, 0x5F}, Bytes{0x4D, 0x4D}, Bytes{0x2A}});
    tapPart("btn_Jipaiqi");
    director().advance(0.5);
    const auto image = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument is a two-hundredth of the picture's rgba size, so it grows with the
    // picture.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/card_counter.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
