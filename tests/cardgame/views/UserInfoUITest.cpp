// The player card, made through its module on the table fixture: where it stands, what it shows of
// the player, when it closes, the own items bought and used, props thrown (bought first when none
// is held, also across a replaced card), the void-suit notes and the friend request.
#include "TableViewFixture.h"
#include "models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/config/PropConfig.h"
#include "cardgame/views/UserInfoUI.h"
#include "cardgame/views/prop/PropState.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "host/ContactUser.h"
#include "host/ItemPrototype.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaController.h"
#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace Tags = ConstDef::Tags;

// The rate text and the card's place are static functions, so they are checked here with plain
// values, without a scene, a table or the fixture.
TEST(UserInfoUIRules, RatesAndPlaces)
{
    // The text rounds to two decimals rather than cutting them off: 52.346 gives 52.35%, not
    // 52.34%. Not-a-number and infinity have no sensible text and read as zero, so a rate computed
    // from nothing cannot put "nan" on the card.
    const std::vector<std::pair<double, std::string>> rates = {
        {52.346, "52.35%"}, {0, "0.00%"}, {100, "100.00%"},
        {std::nan(""), "0.00%"}, {std::numeric_limits<double>::infinity(), "0.00%"}};
    for (const auto& [percent, text] : rates)
        EXPECT_EQ(UserInfoUI::rateText(percent), text) << percent;

    // The centre of this screen is (682, 384). Views 1 and 3 keep the centre x and stand 134
    // points to either side of it in y (250 and 518); views 2 and 4 keep the centre y, at x 894
    // (1364 - 470) and x 530.
    const engine::Size screen{1364, 768};
    const std::vector<std::pair<uint16_t, engine::Vec2>> places = {
        {1, {682, 250}}, {2, {894, 384}}, {3, {682, 518}}, {4, {530, 384}}};
    for (const auto& [view, at] : places)
        EXPECT_EQ(UserInfoUI::placeFor(view, screen), at) << "view " << view;
}

// Each test calls open() first to seat the players, then card() to show a card for one view. The
// helpers look the card up again in the scene by its tag on every call, so they read the card that
// stands there now, also after it was closed or replaced.
class UserInfoUITest : public TableViewFixture {
protected:
    static constexpr uint32_t kOther = 20002;

    void SetUp() override
    {
        // The base comes first: it sets up the loader and the resources, and the table texts are
        // prepared through that loader.
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
    }
    // Sits the viewer at view 1, one player at view 2 and another at view 3; view 4 stays empty. A
    // failed assertion here leaves only this helper, not the test that called it.
    void open(Table table = {})
    {
        openTable(table);
        me = store().myself();
        ASSERT_TRUE(me);
        // A score below zero is what makes the score reset usable; with 0 or more a tap on it only
        // brings a tip.
        me->score = -5;
        other = seatView(2, kOther, "牌友甲");
        seatView(3, 20003, "牌友乙");
    }
    // Seats are filled by chair but the cards ask by view, so the view is turned into its chair
    // for seating and the user is then stored under the view as well.
    std::shared_ptr<host::RoomUser> seatView(uint16_t view, uint32_t id, std::string nick)
    {
        auto user = seatOther(store().chairOfView(view), id, std::move(nick));
        store().setUserData(view, user);
        return user;
    }
    std::shared_ptr<UserInfoUI> card(uint16_t view)
    {
        // At most one card may carry the tag: with the old one still in the scene, a lookup by tag
        // could find it instead of the new card. This also lets a test open cards one after
        // another without closing them.
        if (auto old = scene->getChildByTag(Tags::USER_INFO_UI))
            old->removeFromParent();
        auto made = openLayer<UserInfoUI>(UserInfoUI::kModuleName, BusPayload::View{view}, 1, Tags::USER_INFO_UI);
        director().stepFrames(1);
        return made;
    }
    // Asks the scene and not a pointer from card(), because a shared pointer held by a test keeps
    // the object alive after the card has left the scene.
    bool isOpen() const { return scene->getChildByTag(Tags::USER_INFO_UI) != nullptr; }
    // The path starts below the layer itself, as in "bg_img/label_name". Null comes back both when
    // no card is open and when the path names nothing.
    engine::NodePtr at(std::string_view path) const
    {
        auto open = scene->getChildByTag(Tags::USER_INFO_UI);
        return open ? open->findDescendantByPath(path) : nullptr;
    }
    // Counts hidden parents too: a visible label inside a hidden panel is not shown. A missing
    // node and a closed card also read as not shown.
    bool shown(std::string_view path) const
    {
        auto node = at(path);
        return node && node->isVisibleInTree();
    }
    // Some labels are drawn from a digit atlas and others are plain text, and the two share no
    // getter used here. The atlas is tried first; anything that is neither gives "<no text>".
    std::string label(std::string_view path) const
    {
        auto node = at(path);
        if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
            return atlas->getString();
        return textOf(node);
    }
    // The index is checked against the item count first, so a strip that is shorter than expected
    // gives null instead of a read past its end.
    engine::NodePtr row(const char* list, size_t i) const
    {
        auto view = std::dynamic_pointer_cast<engine::ListView>(at(list));
        return view && i < view->getItemCount() ? view->getItem(i) : nullptr;
    }
    // Taps the middle of the node's box on the screen instead of calling its handler, so whatever
    // lies on top at that point gets the touch. The pump afterwards lets the results of the tap
    // arrive before the test looks at them.
    void tapNode(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        const engine::Rect box = node->getWorldBoundingBox();
        tap({box.midX(), box.midY()});
        pump();
    }
    void tapRow(const char* list, size_t i) { tapNode(row(list, i)); }
    // A missing row gives "<no row>" and a row without that text part "<no text>", so a failed
    // comparison tells which of the two was absent.
    std::string rowText(const char* list, size_t i, const char* part) const
    {
        auto r = row(list, i);
        return r ? textOf(r->findDescendantByName(part)) : "<no row>";
    }
    // Looks at the part's own flag only, unlike shown(): a row's count or price can be checked
    // whether or not the strip around it is visible.
    bool rowShows(const char* list, size_t i, const char* part) const
    {
        auto r = row(list, i);
        auto node = r ? r->findDescendantByName(part) : nullptr;
        return node && node->isVisible();
    }
    size_t calls(const char* object, const char* operation) { return host().calls().count(object, operation); }
    // With no such call yet the arguments are empty, so a test that needs the call to have
    // happened should also check calls().
    host::HostArgs lastArgs(const char* object, const char* operation)
    {
        auto* call = host().calls().last(object, operation);
        return call ? call->args : host::HostArgs{};
    }
    // Collects the tip texts from all recorded posts in their order. A test that wants the tips of
    // one tap clears posts before it.
    std::vector<std::string> tips() const
    {
        std::vector<std::string> shown;
        for (const auto& p : posts)
            if (p.id == E::EVENT_SHOW_TIP.id)
                shown.push_back(p.as<BusPayload::Text>()->text);
        return shown;
    }
    PropState& state() { return *loader.require<PropState>(PropState::kModuleName); }
    void price(uint32_t itemId, int64_t price)
    {
        auto proto = std::make_shared<host::ItemPrototype>();
        proto->itemId = itemId;
        proto->price = price;
        host().objectMgr().itemPrototypes[itemId] = proto;
    }
    // Moves to the next whole second, not by a full one: from 100.3 the clock goes 0.7 on to 101.
    // On an exact second it moves a whole second, so the second always changes.
    void nextSecond()
    {
        auto& clock = *director().getManualWallClock();
        const double now = clock.now();
        clock.advance(std::floor(now) + 1 - now);
    }
    // Changes the playing bit alone and leaves the other status bits as they were.
    void setPlaying(bool on)
    {
        if (on)
            me->status |= host::GameDefine::ROOM_US_PLAY;
        else
            me->status &= ~uint32_t(host::GameDefine::ROOM_US_PLAY);
    }

    std::shared_ptr<host::RoomUser> me, other;
};

// --- what it shows ---

TEST_F(UserInfoUITest, AnotherPlayersCardShowsTheStatisticsPropsAndNotes)
{
    open();
    other->wealth = 98000;
    other->score = 321;
    other->winRound = 45;
    // The win rate is held in hundredths of a percent, so 5234 reads 52.34%.
    other->winRate = 5234;
    other->charm = 12;
    other->ticket = 8;
    // One entry for each of the four chairs, so the at() below finds the player's chair. The rate
    // is a fraction here, unlike the win rate: 0.125 reads 12.50%. It is indexed by chair, not by
    // view.
    TrelMoor::GameDataProbe::state(store())._delegateRate = {0, 0, 0, 0};
    TrelMoor::GameDataProbe::state(store())._delegateRate.at(other->chairId) = 0.125;
    // Props start at 1011 in row 0, so 1013 is row 2: the one row that must show a count while row
    // 0 shows its price.
    host().myself().addItem(1013, 2);
    card(2);
    EXPECT_EQ(at("bg_img")->getPosition(), engine::Vec2(1364 - 470, 384));
    EXPECT_EQ(label("bg_img/label_name"), "牌友甲");
    EXPECT_EQ(label("bg_img/label_gold"), "98000");
    EXPECT_EQ(label("bg_img/label_score"), "321");
    EXPECT_EQ(label("bg_img/label_winCnt"), "45");
    EXPECT_EQ(label("bg_img/label_winRate"), "52.34%");
    EXPECT_EQ(label("bg_img/label_fleeRate"), "12.50%");
    EXPECT_EQ(label("bg_img/label_charm"), "12");
    EXPECT_FALSE(shown("bg_img/label_ticket")) << "tickets only on the own card";
    EXPECT_TRUE(shown("bg_img/prop_title"));
    EXPECT_FALSE(shown("bg_img/item_title"));
    EXPECT_TRUE(shown("bg_img/GapBg"));
    EXPECT_FALSE(shown("bg_img/item_list"));

    auto list = std::dynamic_pointer_cast<engine::ListView>(at("bg_img/prop_list"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->getItemCount(), 6u);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::TextAtlas>(row("bg_img/prop_list", 1)->findDescendantByName("diff_atlas"))->getString(), "/1");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(row("bg_img/prop_list", 4)->findDescendantByName("icon_img"))
                  ->getRenderFile().name(), "TrelMoor/images/player/heart.png");
    // Held: the count; not held: the price.
    EXPECT_TRUE(rowShows("bg_img/prop_list", 2, "hold_bg"));
    EXPECT_FALSE(rowShows("bg_img/prop_list", 2, "price_bg"));
    EXPECT_EQ(rowText("bg_img/prop_list", 2, "num_text"), "2");
    EXPECT_FALSE(rowShows("bg_img/prop_list", 0, "hold_bg"));
    EXPECT_TRUE(rowShows("bg_img/prop_list", 0, "price_bg"));
    EXPECT_EQ(rowText("bg_img/prop_list", 0, "price_text"), "100");
}

TEST_F(UserInfoUITest, NoRecordedRoundsReadZeroAndTheOwnCardShowsTickets)
{
    open();
    me->ticket = 6;
    // Empty rather than filled with zeros: the viewer's chair then has no entry at all, and the
    // card must not read past the end to find its rate.
    TrelMoor::GameDataProbe::state(store())._delegateRate.clear();
    card(1);
    EXPECT_EQ(at("bg_img")->getPosition(), engine::Vec2(682, 250));
    EXPECT_EQ(label("bg_img/label_fleeRate"), "0.00%");
    EXPECT_TRUE(shown("bg_img/label_ticket"));
    EXPECT_EQ(label("bg_img/label_ticket"), "6");
    EXPECT_FALSE(shown("bg_img/GapBg"));
    EXPECT_FALSE(shown("bg_img/prop_list"));
    EXPECT_TRUE(shown("bg_img/item_title"));
}

TEST_F(UserInfoUITest, TheFriendButtonNeedsTheOperationAStrangerAndAnotherCard)
{
    struct Case {
        const char* what;
        uint16_t view;
        bool offered;
        bool contact;
        bool shown;
    };
    // Only the first case meets all three conditions. Each of the others breaks exactly one, so a
    // hidden button points to that condition.
    const Case cases[] = {
        {"a stranger", 2, true, false, true},
        {"no such operation", 2, false, false, false},
        {"a contact", 2, true, true, false},
        {"the own card", 1, true, false, false},
    };
    open();
    for (const Case& c : cases) {
        if (c.offered)
            host().enable("PlazaSession", "SendAddFriend");
        else
            host().disable("PlazaSession", "SendAddFriend");
        // A contact left over from the case before would hide the button in the next one and mask
        // the condition that case is about.
        TrelMoor::GameDataProbe::state(store())._friendList.clear();
        if (c.contact)
            TrelMoor::GameDataProbe::state(store())._friendList[kOther] = std::make_shared<host::ContactUser>();
        // A new card for each case, made after the operation and the contact list are set, so that
        // it is built from them.
        card(c.view);
        EXPECT_EQ(shown("bg_img/btn_addfriend"), c.shown) << c.what;
    }
}

TEST_F(UserInfoUITest, ClosesOnItsTouchAreaOnLeavingAndOnTheViewersOwnThrow)
{
    open();
    card(2);
    ASSERT_TRUE(at("touch_layout"));
    tap({20, 740});
    EXPECT_FALSE(isOpen()) << "a touch outside the card";

    card(2);
    tapNode(at("bg_img/label_name"));
    EXPECT_TRUE(isOpen()) << "a touch on the card itself";
    // View 3 is neither the card's player nor the viewer, so the card stays; views 2 and 1 below
    // each close it.
    postEvent(E::EVENT_USER_LEFT, {3});
    EXPECT_TRUE(isOpen());
    postEvent(E::EVENT_USER_LEFT, {2});
    EXPECT_FALSE(isOpen());
    card(2);
    postEvent(E::EVENT_USER_LEFT, {1});
    EXPECT_FALSE(isOpen()) << "the viewer left";

    card(2);
    // This user sits at no chair. The card has to tell whose throw it is from the id alone, which
    // is then changed to the viewer's for the second event.
    auto thrower = std::make_shared<host::RoomUser>();
    thrower->id = 20003;
    postEvent(E::E_EVENT_INTERACTIVE_ITEM, {thrower, {}, {}});
    EXPECT_TRUE(isOpen()) << "someone else's throw";
    thrower->id = host().myself().GetId();
    postEvent(E::E_EVENT_INTERACTIVE_ITEM, {thrower, {}, {}});
    EXPECT_FALSE(isOpen());
}

TEST_F(UserInfoUITest, FollowsItsOwnPlayersWealthCharmAndScoreOnly)
{
    open();
    card(2);
    // Each event names a view and the new value. Views 3 and 1 are not this card's, so both labels
    // keep the zeros the player was seated with.
    postEvent(E::E_EVENT_UPDATE_SCORE, {3, 999});
    postEvent(E::E_EVENT_UPDATE_WEALTH, {1, 999});
    EXPECT_EQ(label("bg_img/label_score"), "0");
    EXPECT_EQ(label("bg_img/label_gold"), "0");
    postEvent(E::E_EVENT_UPDATE_SCORE, {2, 77});
    postEvent(E::E_EVENT_UPDATE_WEALTH, {2, 5000});
    postEvent(E::E_EVENT_UPDATE_CHARM, {2, 9});
    EXPECT_EQ(label("bg_img/label_score"), "77");
    EXPECT_EQ(label("bg_img/label_gold"), "5000");
    EXPECT_EQ(label("bg_img/label_charm"), "9");
}

// --- the own items ---

TEST_F(UserInfoUITest, TheOwnStripHasTheCounterOnlyWhereAllowedAndNoneInTournaments)
{
    open();
    // The counter is the last row, so the strip has two rows without it and three with it, and
    // rows 0 and 1 keep their places either way.
    TrelMoor::GameDataProbe::state(store())._canUseJiPaiQi = false;
    card(1);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ListView>(at("bg_img/item_list"))->getItemCount(), 2u);
    TrelMoor::GameDataProbe::state(store())._canUseJiPaiQi = true;
    card(1);
    auto list = std::dynamic_pointer_cast<engine::ListView>(at("bg_img/item_list"));
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(row("bg_img/item_list", 2)->findDescendantByName("item_img"))
                  ->getRenderFile().name(), "TrelMoor/images/item/jipaiqi_1.png");
    EXPECT_TRUE(shown("bg_img/item_list"));

    // The counter is still allowed at this point, so it is the score type alone that hides the
    // strip. The title above it stays.
    TrelMoor::GameDataProbe::state(store())._scoreType = host::ScoreType::MATCH;
    card(1);
    EXPECT_FALSE(shown("bg_img/item_list"));
    EXPECT_TRUE(shown("bg_img/item_title"));
}

TEST_F(UserInfoUITest, TheDoubleScoreCardShowsItsTimeOrItsPrice)
{
    open();
    // Two item numbers belong to this card: 2012 is what is priced and bought, while the item held
    // with an expiry time is number 5.
    price(2012, 2000);
    const int64_t now = int64_t(director().getWallClock().now());
    struct Case {
        const char* what;
        int64_t expiry;
        bool active;
        std::string count;
    };
    // An expiry of 0 means no end, a time in the past counts as not held, and a later time is
    // active. An empty count skips the text check: the expired card shows its price, and the text
    // of the remaining time is not compared.
    const Case cases[] = {
        {"permanent", 0, true, "永久"},
        {"expired", now - 10, false, ""},
        {"for two hours more", now + 7200, true, ""},
    };
    // The held item is shared with the player's inventory, so changing its expiry below and
    // remaking the card is enough for each case.
    auto card5 = host().myself().addItem(5, 1);
    for (const Case& c : cases) {
        card5->timeExpired = c.expiry;
        card(1);
        EXPECT_EQ(shown("bg_img/item_2012"), c.active) << c.what;
        EXPECT_EQ(rowShows("bg_img/item_list", 1, "hold_bg"), c.active) << c.what;
        EXPECT_EQ(rowShows("bg_img/item_list", 1, "price_bg"), !c.active) << c.what;
        // The price text is filled in even while its background is hidden, so it is the same in
        // all three cases.
        EXPECT_EQ(rowText("bg_img/item_list", 1, "price_text"), "2000");
        if (!c.count.empty()) {
            EXPECT_EQ(rowText("bg_img/item_list", 1, "num_text"), c.count) << c.what;
        }
    }
}

TEST_F(UserInfoUITest, TwoTapsInOneWholeSecondBuyOnce)
{
    open();
    card(1);
    tapRow("bg_img/item_list", 1);
    // The guard goes by whole seconds, not by the time since the last tap: 0.3 later is still the
    // same second and the tap is dropped, while nextSecond() is enough to let one through.
    director().getManualWallClock()->advance(0.3);
    tapRow("bg_img/item_list", 1);
    EXPECT_EQ(calls("GameFrame", "SendBuyItem"), 1u);
    // The purchase answer carries only a result code. What was bought, and by whom, is kept in the
    // store instead: state 1 marks the card's own purchase and the tool id names the item.
    EXPECT_EQ(store().buyToolsState(), 1);
    EXPECT_EQ(store().getBuyToolId(), 2012u);
    nextSecond();
    tapRow("bg_img/item_list", 1);
    EXPECT_EQ(calls("GameFrame", "SendBuyItem"), 2u) << "the next second, however soon";
    frameEvent("EVENT_BUY_ITEM", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    EXPECT_EQ(lastArgs("GameFrame", "SendUseItem").i(0), 2012) << "a bought double-score card is used at once";
}

TEST_F(UserInfoUITest, TheNegativeScoreReset)
{
    open();
    card(1);
    // Held by none: bought, then used at once.
    tapRow("bg_img/item_list", 0);
    // The reset goes over two routes: it is bought through the game frame but used through the
    // room session. The use has to wait for the purchase answer, so none is counted yet.
    EXPECT_EQ(lastArgs("GameFrame", "SendBuyItem").i(0), 7);
    EXPECT_EQ(calls("RoomSession", "SendUseItem"), 0u);
    frameEvent("EVENT_BUY_ITEM", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    EXPECT_EQ(calls("RoomSession", "SendUseItem"), 1u);

    // Held, score -5: used; again within three seconds: the tip.
    host().myself().addItem(7, 1);
    me->score = -5; // the use above cleared it
    // Leaves the second of the previous tap. The use after the purchase has not started the
    // three-second wait, for the next tap, at most a second of clock later, is accepted.
    nextSecond();
    tapRow("bg_img/item_list", 0);
    EXPECT_EQ(calls("RoomSession", "SendUseItem"), 2u);
    EXPECT_EQ(lastArgs("RoomSession", "SendUseItem").i(0), 7);
    // A new second again, so the once-a-second guard is not what stops the next tap; the
    // three-second wait is.
    nextSecond();
    posts.clear();
    tapRow("bg_img/item_list", 0);
    EXPECT_EQ(calls("RoomSession", "SendUseItem"), 2u);
    EXPECT_EQ(tips(), std::vector<std::string>{tableText(loader, "USE_ITEM_TIPS", 1)});

    // Past the cool-down but with a score of 0 or more: the tip too.
    director().getManualWallClock()->advance(5);
    // Zero is the edge of the rule: only scores below it can be reset. With the wait over, the
    // score is the one reason left for the tip.
    me->score = 0;
    posts.clear();
    tapRow("bg_img/item_list", 0);
    EXPECT_EQ(calls("RoomSession", "SendUseItem"), 2u);
    EXPECT_EQ(tips(), std::vector<std::string>{tableText(loader, "USE_ITEM_TIPS", 1)});
}

TEST_F(UserInfoUITest, TheCardCounterIsBoughtOutsideAHandAndUsedInOne)
{
    open();
    TrelMoor::GameDataProbe::state(store())._canUseJiPaiQi = true;
    // One counter is already held, and still the tap outside a hand buys another instead of using
    // it.
    host().myself().addItem(2003, 1);
    setPlaying(false);
    card(1);
    tapRow("bg_img/item_list", 2);
    EXPECT_EQ(lastArgs("GameFrame", "SendBuyItem").i(0), 2003) << "not in play: bought";
    EXPECT_EQ(countPosts(E::EVENT_USER_CARD_HELPER), 0u);

    // Bought during play while not in use: used at once.
    setPlaying(true);
    // Whether the bought counter is used is decided when the answer arrives, not at the tap: play
    // began between the two, so it is used.
    frameEvent("EVENT_BUY_ITEM", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    EXPECT_EQ(countPosts(E::EVENT_USER_CARD_HELPER), 1u);
    EXPECT_TRUE(store().usedHelpCardState());

    // Held during play: a tap uses it.
    TrelMoor::GameDataProbe::state(store())._usedHelpCardState = false;
    nextSecond();
    tapRow("bg_img/item_list", 2);
    EXPECT_EQ(countPosts(E::EVENT_USER_CARD_HELPER), 2u);
    EXPECT_TRUE(store().usedHelpCardState());

    // A purchase the doubling panel started is not the card's.
    store().setBuyToolsState(2);
    frameEvent("EVENT_BUY_ITEM", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    EXPECT_EQ(countPosts(E::EVENT_USER_CARD_HELPER), 2u);
}

// --- props ---

TEST_F(UserInfoUITest, UnheldPropsAreBoughtThenThrownInOrderAtTheCardsPlayer)
{
    open();
    card(2);
    tapRow("bg_img/prop_list", 0);
    // No time passes between the two taps: props have no once-a-second guard, and both must go
    // out.
    tapRow("bg_img/prop_list", 2);
    auto throws = host().calls().calls("GameFrame", "SendUseInteractiveItem");
    ASSERT_EQ(throws.size(), 2u);
    EXPECT_EQ(throws[0]->args.i(0), 1011);
    EXPECT_EQ(throws[0]->args.i(1), kOther);
    EXPECT_TRUE(throws[0]->args.b(2)) << "buy if none";
    EXPECT_EQ(throws[1]->args.i(0), 1013);

    // A prop that is not held takes four steps: the throw is asked for, the table answers with the
    // cost, the purchase is sent, and its success sends the throw again. The cost answer names its
    // item, so each purchase can be matched to it.
    sessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT", {1011, 0});
    sessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT", {1013, 0});
    auto buys = host().calls().calls("RoomSession", "SendBuyItemPacket");
    ASSERT_EQ(buys.size(), 2u);
    EXPECT_EQ(buys[0]->args.i(0), 1011);
    EXPECT_EQ(buys[0]->args.i(1), 1);
    EXPECT_TRUE(buys[0]->args.b(2));
    EXPECT_EQ(buys[1]->args.i(0), 1013);

    // These answers name no item, so they are matched to the waiting props in order: the first
    // success throws 1011, the second 1013.
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    throws = host().calls().calls("GameFrame", "SendUseInteractiveItem");
    ASSERT_EQ(throws.size(), 4u);
    EXPECT_EQ(throws[2]->args.i(0), 1011);
    EXPECT_EQ(throws[2]->args.i(1), kOther);
    // The repeated throw no longer asks to buy if none is held, so it cannot start a second
    // purchase.
    EXPECT_FALSE(throws[2]->args.b(2));
    EXPECT_EQ(throws[3]->args.i(0), 1013);
    EXPECT_EQ(throws[3]->args.i(1), kOther);
    EXPECT_TRUE(state().pending().empty());
}

TEST_F(UserInfoUITest, ABoughtPropGoesToItsFirstTargetWhateverCardIsOpenOrNowhereWhenItLeft)
{
    open();
    card(2);
    tapRow("bg_img/prop_list", 1);
    sessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT", {1012, 0});
    // The waiting prop and its target are kept in the shared prop state, not in the card, so
    // replacing the card loses neither. The throw must still go to the player of view 2, not to
    // the one whose card is open now.
    card(3); // another head tapped between the cost and the purchase answers
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    auto last = lastArgs("GameFrame", "SendUseInteractiveItem");
    EXPECT_EQ(last.i(0), 1012);
    EXPECT_EQ(last.i(1), kOther);

    // A purchase answer with nothing waiting, and a failed purchase: nothing thrown.
    const size_t before = calls("GameFrame", "SendUseInteractiveItem");
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    card(2);
    tapRow("bg_img/prop_list", 1);
    sessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT", {1012, 0});
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {host::BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH});
    EXPECT_EQ(calls("GameFrame", "SendUseInteractiveItem"), before + 1) << "only the new throw";
    // A failed purchase takes its prop off the waiting list too; left there, the next success
    // would throw it.
    EXPECT_TRUE(state().pending().empty());

    // The target leaves before its prop is bought: dropped.
    tapRow("bg_img/prop_list", 1);
    sessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT", {1012, 0});
    // Empties the seat after the purchase is under way. The success that follows has no one to
    // throw at, so of this round only the tap itself is counted.
    store().clearUserData(2);
    card(3);
    sessionEvent("EVENT_USER_ITEM_BUY_RESULT", {host::BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    EXPECT_EQ(calls("GameFrame", "SendUseInteractiveItem"), before + 2) << "no throw at a player who left";
}

TEST_F(UserInfoUITest, ALandingRefreshesCharmAndLowersTheViewersOwnCount)
{
    open();
    host().myself().addItem(1011, 2);
    card(2);
    // The landing event gives the thrower's view, the target's view and the item, but no charm, so
    // the card has to read the new charm from the player's record.
    other->charm = 15;
    postEvent(E::E_EVENT_INTERACTIVE_ITEM2, {1, 2, 1011});
    EXPECT_EQ(label("bg_img/label_charm"), "15");
    // Two held, one thrown by view 1 at this card's player: one left.
    EXPECT_EQ(rowText("bg_img/prop_list", 0, "num_text"), "1");
    postEvent(E::E_EVENT_INTERACTIVE_ITEM2, {3, 2, 1011});
    EXPECT_EQ(rowText("bg_img/prop_list", 0, "num_text"), "1") << "another player's throw";
    postEvent(E::E_EVENT_INTERACTIVE_ITEM2, {1, 3, 1011});
    EXPECT_EQ(rowText("bg_img/prop_list", 0, "num_text"), "1") << "at someone else";
}

TEST_F(UserInfoUITest, VoidSuitTogglesFlipTheNotes)
{
    open();
    card(2);
    auto toggle = std::dynamic_pointer_cast<engine::Button>(at("bg_img/GapBg/Btn_card_2"));
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->getNormalImage().name(), "TrelMoor/images/player/big_icon_2_1.png");
    tapNode(toggle);
    // The notes are kept by view and then by suit: button 2 on the card of view 2 flips entry 1 of
    // row 2.
    EXPECT_TRUE(store().signGapDate()[2][1]);
    // The same button changes its picture in place, so the pointer taken before the first tap also
    // serves for the second.
    EXPECT_EQ(toggle->getNormalImage().name(), "TrelMoor/images/player/big_icon_2.png");
    EXPECT_EQ(countPosts(E::EVENT_GAP_STATE), 1u);
    tapNode(toggle);
    EXPECT_FALSE(store().signGapDate()[2][1]);
    EXPECT_EQ(countPosts(E::EVENT_GAP_STATE), 2u);
}

TEST_F(UserInfoUITest, FriendRequestsWaitFiveMinutesAcrossCards)
{
    open();
    // Must come before the card is made, since the button is offered only where the operation
    // exists.
    host().enable("PlazaSession", "SendAddFriend");
    card(2);
    tapNode(at("bg_img/btn_addfriend"));
    const std::string request = tableText(loader, "ADD_FREIND_TIP");
    EXPECT_EQ(calls("PlazaSession", "SendAddFriend"), 1u);
    EXPECT_EQ(lastArgs("PlazaSession", "SendAddFriend").i(0), kOther);
    EXPECT_EQ(lastArgs("PlazaSession", "SendAddFriend").s(1), request);
    EXPECT_EQ(tips(), std::vector<std::string>{request});

    // A new card, so a wait remembered only inside the old one would be lost and the request below
    // would go out too early.
    card(2);
    posts.clear();
    // One second short of the 300 the wait lasts; the two added further down make 301 and let the
    // second request through.
    director().getManualWallClock()->advance(299);
    tapNode(at("bg_img/btn_addfriend"));
    EXPECT_EQ(calls("PlazaSession", "SendAddFriend"), 1u);
    EXPECT_EQ(tips(), std::vector<std::string>{tableText(loader, "ADD_FREIND_MANEYTIME")});
    director().getManualWallClock()->advance(2);
    tapNode(at("bg_img/btn_addfriend"));
    EXPECT_EQ(calls("PlazaSession", "SendAddFriend"), 2u);
}

TEST_F(UserInfoUITest, OwnCardPicture)
{
    open();
    me->nickName = "北风";
    me->wealth = 123456;
    me->winRound = 30;
    me->winRate = 6000;
    me->ticket = 12;
    TrelMoor::GameDataProbe::state(store())._canUseJiPaiQi = true;
    price(7, 1000);
    price(2012, 2000);
    price(2003, 500);
    // The three rows are drawn in different states: the reset with a count of two, the
    // double-score card as permanent, and the counter with its price.
    host().myself().addItem(7, 2);
    host().myself().addItem(5, 1)->timeExpired = 0;
    card(1);
    const engine::Image picture = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument grows with the picture: four bytes a pixel divided by 200 is 2 for every
    // 100 pixels, so the limit keeps its proportion if the screen size changes.
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/user_info_own.png", 6,
                                       picture.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
