// The seat panels and the table background, made through their modules on the table fixture:
// what each seat shows after the bus events of a table, the bubbles on the driven clock, the
// multiplier, the caller's cards and void-suit notes, the private-table seat exchange, the
// purchase hint, and the background's theme, clock and network icon.
#include "TableViewFixture.h"
#include "models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/views/guide/GuideLabel.h"
#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameEnterLayer.h"
#include "cardgame/views/PlayersLayer.h"

#include "engine/actions/Timeline.h"
#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakePlazaSession.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using Amount = PlayersLayer::Amount;
using Bytes = std::vector<uint8_t>;

// --- pure rules ---

TEST(PlayersLayerRules, AmountsCutToFiveCharactersInTheirUnit)
{
    // The expected triple is the number, the unit as a word and the unit as a picture. `own`
    // selects the form for the player's own panel, which puts a slash before a negative number.
    struct Case {
        int64_t amount;
        bool own;
        Amount shown;
    };
    // Units start at exactly 10000. 123456 is 12.3456 units and is cut to "12.34"; 120001 is cut
    // to "12.00" and then loses its zeros and point. A minus sign takes one of the five
    // characters, the slash does not. The lowest int64 is included because negating it overflows.
    const std::vector<Case> cases = {
        {9999, false, {"9999", "", ""}},
        {10000, false, {"1", "万", ConstDef::TM_IMG_WAN}},
        {15000, false, {"1.5", "万", ConstDef::TM_IMG_WAN}},
        {123456, false, {"12.34", "万", ConstDef::TM_IMG_WAN}}, // cut, not rounded
        {120001, false, {"12", "万", ConstDef::TM_IMG_WAN}},    // trailing zeros and point dropped
        {250000000, false, {"2.5", "亿", ConstDef::TM_IMG_YI}},
        {-25000, false, {"-2.5", "万", ConstDef::TM_IMG_WAN}},
        {-25000, true, {"/-2.5", "万", ConstDef::TM_IMG_WAN}},
        {-9999, true, {"/-9999", "", ""}},
        {9999, true, {"9999", "", ""}},
        {0, false, {"0", "", ""}},
        {std::numeric_limits<int64_t>::min(), false, {"-9223", "亿", ConstDef::TM_IMG_YI}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayersLayer::amountText(c.amount, c.own), c.shown) << c.amount << (c.own ? " own" : "");
}

TEST(PlayersLayerRules, DoublingFactorCountsUnflaggedViewsAsOne)
{
    // Index 0 is view 1. Each expected factor is the times of view 1 multiplied by the mean of
    // views 2 and 4, so the first row gives 2 x (2 + 4) / 2 = 6 and the 4 of view 3 does not
    // enter.
    struct Case {
        std::array<int64_t, 4> flags, times;
        double factor;
    };
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, {2, 2, 4, 4}, 6},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 1},
        {{1, 0, 1, 1}, {2, 7, 2, 2}, 3}, // view 2 unflagged: 2 x (1 + 2) / 2
        {{1, 1, 1, 1}, {0, 2, 2, 2}, 1}, // a factor of 0 counts 1
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PlayersLayer::doublingFactor(c.flags, c.times), c.factor);
}

TEST(GameEnterLayerRules, LagLevelsFramesAndClock)
{
    // The bounds are inclusive: 1 to 200 is level 1, up to 300 level 2, above that level 3. A lag
    // of 0 has level 4 of its own, and a negative one counts as level 3 instead of falling into
    // the lowest band.
    const std::vector<std::pair<int, int>> levels = {{0, 4}, {1, 1}, {200, 1}, {201, 2}, {300, 2}, {301, 3}, {-5, 3}};
    for (auto [lag, level] : levels)
        EXPECT_EQ(GameEnterLayer::networkLevel(lag), level) << lag;
    // The first argument picks the number in the file name and the second the kind: 2 gives the
    // mobile picture, 1 and 0 both give the wifi one.
    EXPECT_EQ(GameEnterLayer::networkFrame(2, 2), "TrelMoor/images/network/mobile_2.png");
    EXPECT_EQ(GameEnterLayer::networkFrame(2, 1), "TrelMoor/images/network/wifi_2.png");
    EXPECT_EQ(GameEnterLayer::networkFrame(4, 0), "TrelMoor/images/network/wifi_4.png");
    EXPECT_EQ(GameEnterLayer::clockText(9, 5), "09:05");
    EXPECT_EQ(GameEnterLayer::clockText(21, 7), "21:07");
}

// --- the seat panels ---

class PlayersLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first; the texts are then in place before a test creates its
        // layer.
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
    }
    void open(Table table = {})
    {
        openTable(table);
        layer = openLayer<PlayersLayer>(PlayersLayer::kModuleName, {}, 1, ConstDef::Tags::PLAYERS_LAYER);
        // A failed ASSERT ends only this helper and not the test that called it.
        ASSERT_TRUE(layer);
        director().stepFrames(1);
    }
    std::shared_ptr<host::RoomUser> seatView(uint16_t view, uint32_t id, std::string nick, int64_t wealth = 0)
    {
        auto user = seatOther(store().chairOfView(view), id, std::move(nick));
        user->wealth = wealth;
        // Score is derived from wealth, so 500 shows as 500 in a coin room and as 5 in a score
        // room, which tells the two sources apart.
        user->score = wealth / 100;
        // The store must hold the user before the event goes out, because the event carries only
        // the view number and the panel reads the rest from the store.
        store().setUserData(view, user);
        postEvent(E::EVENT_USER_COME, {view});
        return user;
    }
    engine::NodePtr panel(uint16_t view) const { return layer->findDescendantByName("Panel_" + std::to_string(view)); }
    // The four panels repeat the same child names, so a path is resolved below one panel. The view
    // must be one that has a panel, as the result of panel() is used unchecked.
    engine::NodePtr at(uint16_t view, std::string_view path) const { return panel(view)->findDescendantByPath(path); }
    bool shown(uint16_t view, std::string_view path) const
    {
        auto node = at(view, path);
        return node && node->isVisible();
    }
    std::string textAt(uint16_t view, std::string_view path) const
    {
        auto node = at(view, path);
        // Some panels show their number in a TextAtlas, which is read directly; other text nodes
        // are left to textOf.
        if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
            return atlas->getString();
        return textOf(node);
    }
    // The multiplier belongs to the own panel, hence view 1.
    std::string times() const { return textAt(1, "times_text"); }

    std::shared_ptr<PlayersLayer> layer;
};

TEST_F(PlayersLayerTest, PublishesTheOwnRowAndTheMultiplierAtConstruction)
{
    openTable();
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    // Created but never added to a scene, so whatever is found in the shared data must have been
    // published during construction.
    auto made = loader.require<LayerClass>(PlayersLayer::kModuleName)->create(loader, {});
    auto bg = made->findDescendantByName("times_bg_img");
    auto text = made->findDescendantByName("times_text");
    ASSERT_TRUE(bg && text);
    ASSERT_TRUE(shared->getBtmMenuRight());
    // The right edge of the multiplier's background is the end of the own row, the value the quick
    // buttons of the menu pack against.
    EXPECT_FLOAT_EQ(*shared->getBtmMenuRight(),
                    bg->getWorldPosition().x + (1 - bg->getAnchorPoint().x) * bg->getContentSize().width);
    EXPECT_EQ(shared->GAME_TIMES_POS, text->getWorldPosition()) << "set before the scene is entered";
}

// The counterpart of the menu's packing: here the menu's left edge is published first and the own
// row reacts to it.
TEST_F(PlayersLayerTest, OwnRowClosesUpOnlyWhenTheMenuReachesIntoIt)
{
    openTable();
    for (bool menuOverlaps : {false, true}) {
        auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
        // With zero size the published edge is the given x itself. 1000 is clear of the row,
        // whereas 300 lies left of both the gold field at 350 and the multiplier at 500.
        shared->setBtmMenuLeft({menuOverlaps ? 300.f : 1000.f, 0}, {1, 0}, {0, 0});
        auto made = openLayer<PlayersLayer>(PlayersLayer::kModuleName);
        auto name = made->findDescendantByName("img_name_bg");
        auto gold = made->findDescendantByName("img_bg_gold");
        auto times = made->findDescendantByName("times_bg_img");
        const float goldX = 350, timesX = 500; // the layout's places
        if (!menuOverlaps) {
            EXPECT_FLOAT_EQ(gold->getPositionX(), goldX);
            EXPECT_FLOAT_EQ(times->getPositionX(), timesX);
        } else {
            // The row closes up from the left: the name keeps its place, gold follows 10 after it
            // and the multiplier 10 after gold. Half widths are added because positions are taken
            // at the centre of each field.
            const float nameRight = name->getPositionX() + name->getContentSize().width / 2;
            EXPECT_FLOAT_EQ(gold->getPositionX(), nameRight + 10 + gold->getContentSize().width / 2);
            EXPECT_FLOAT_EQ(times->getPositionX(), gold->getPositionX() + gold->getContentSize().width / 2 + 10 +
                                                       times->getContentSize().width / 2);
            EXPECT_LT(times->getPositionX(), timesX);
        }
        // Removed so that the next pass works with its own layer only.
        made->removeFromParent();
    }
}

TEST_F(PlayersLayerTest, SeatsFillWithNamesAmountsAndMarks)
{
    open();
    EXPECT_FALSE(panel(1)->isVisible()) << "hidden until the store's init";
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    EXPECT_TRUE(panel(1)->isVisible());
    auto icon = std::dynamic_pointer_cast<engine::ImageView>(at(2, "img_score"));
    EXPECT_EQ(icon->getRenderFile().name(), ConstDef::TM_IMG_WEALTH);

    // One user covers three rules: the long name is shortened, 15000 is shown as 1.5 units, and
    // only the panel of the seated view appears.
    seatView(2, 12, "一个名字很长的玩家", 15000);
    EXPECT_TRUE(panel(2)->isVisible());
    EXPECT_EQ(textAt(2, "text_name"), utility::GetShortName("一个名字很长的玩家"));
    EXPECT_EQ(textAt(2, "text_score"), "1.5万");
    EXPECT_FALSE(panel(3)->isVisible()) << "no user there";

    postEvent(E::E_EVENT_UPDATE_SCORE, {2, 99});
    EXPECT_EQ(textAt(2, "text_score"), "1.5万") << "a coin room ignores scores";
    // The own panel shows its unit as a picture and not as a word, so the text holds the number
    // alone and the suffix node carries the unit.
    postEvent(E::E_EVENT_UPDATE_WEALTH, {1, -25000});
    EXPECT_EQ(textAt(1, "text_score"), "/-2.5");
    auto suffix = at(1, "suffix_img");
    EXPECT_TRUE(suffix->isVisible());
    // The suffix starts where the number ends, so it has to be moved whenever the text changes its
    // width.
    EXPECT_FLOAT_EQ(suffix->getPositionX(), at(1, "text_score")->getContentSize().width);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(suffix)->getRenderFile().name(), ConstDef::TM_IMG_WAN);
    // Below 10000 there is no unit, and the picture left from the amount before has to go.
    postEvent(E::E_EVENT_UPDATE_WEALTH, {1, 9999});
    EXPECT_FALSE(suffix->isVisible());

    // Marks: offline hides auto-play; reconnecting brings neither back until the next event.
    postEvent(E::EVENT_TRUSTEE, {2, true});
    EXPECT_TRUE(shown(2, "img_delegate"));
    postEvent(E::EVENT_USER_OFFLINE, {2});
    EXPECT_TRUE(shown(2, "img_off"));
    EXPECT_FALSE(shown(2, "img_delegate"));
    // Offline wins over auto-play: a fresh auto-play event must not bring the mark back while the
    // player is away.
    postEvent(E::EVENT_TRUSTEE, {2, true});
    EXPECT_FALSE(shown(2, "img_delegate")) << "stays hidden while offline";
    postEvent(E::EVENT_USER_RECONNECTED, {2});
    EXPECT_FALSE(shown(2, "img_off"));
    EXPECT_FALSE(shown(2, "img_delegate"));
    postEvent(E::EVENT_USER_READY, {2});
    EXPECT_TRUE(shown(2, "img_ready"));
    // The deal's start clears a ready mark that is still showing, without any further event for
    // that seat.
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(shown(2, "img_ready"));
}

TEST_F(PlayersLayerTest, LeavingPlaceholdersAndTheRematchReset)
{
    open({.kind = host::ScoreType::NORMAL});
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    // The helper stores a score of 500 / 100 = 5, and a score room shows that and not the wealth.
    seatView(2, 12, "二号", 500);
    EXPECT_EQ(textAt(2, "text_score"), "5");
    postEvent(E::E_EVENT_UPDATE_WEALTH, {2, 70000});
    EXPECT_EQ(textAt(2, "text_score"), "5") << "a score room ignores money";

    // The player leaves: views 2-4 refresh, the own panel stays as it is.
    store().clearUserData(2);
    const std::string ownName = textAt(1, "text_name");
    // The event names view 1, yet the panel that has to disappear is that of view 2, whose seat
    // was emptied in the store. The refresh therefore goes by the store and not by the view in the
    // event.
    postEvent(E::EVENT_USER_LEFT, {1});
    EXPECT_FALSE(panel(2)->isVisible());
    EXPECT_TRUE(panel(1)->isVisible());
    EXPECT_EQ(textAt(1, "text_name"), ownName);

    // Empty seats get placeholders at the deal's start.
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 3;
    postEvent(E::EVENT_GAME_START);
    // View 2 has just been emptied and views 3 and 4 never had a user, so all three need a
    // placeholder.
    for (uint16_t view : {2, 3, 4}) {
        EXPECT_TRUE(panel(view)->isVisible()) << view;
        EXPECT_EQ(textAt(view, "text_name"), tableText(loader, "DEFAULT_USER_NICKNAME")) << view;
        // The placeholder amount depends on the kind of room: 66 here in a score room, 3688 in a
        // coin room.
        EXPECT_EQ(textAt(view, "text_score"), "66") << view;
        EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(at(view, "img_head"))->getRenderFile().name(),
                  host().appDelegate().loadFace("", 0));
    }
    EXPECT_TRUE(shown(3, "img_banker"));
    EXPECT_FALSE(shown(2, "img_banker"));

    // A rematch hides the own ready mark even when the player is ready.
    store().myself()->status |= host::GameDefine::ROOM_US_READY;
    postEvent(E::E_EVENT_MATCHTBL_AGAIN, std::optional<int64_t>{});
    EXPECT_FALSE(shown(1, "img_ready"));
}

TEST_F(PlayersLayerTest, PlaceholderAmountInCoinRooms)
{
    open();
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(textAt(3, "text_score"), "3688");
}

TEST_F(PlayersLayerTest, WithoutNetworkRefreshesWaitWhileEventsStillShow)
{
    open();
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    // Cut only after the data init, so the own panel is already visible and the later checks on
    // view 1 concern just its marks.
    host().appDelegate().netWorkStatus = 0;
    seatView(2, 12, "二号", 100);
    EXPECT_FALSE(panel(2)->isVisible()) << "the refresh is skipped";
    postEvent(E::EVENT_USER_OFFLINE, {1});
    EXPECT_TRUE(shown(1, "img_off"));
    // Events that bring their own value, such as the multiplier or a chat text, are shown without
    // a network; only the refresh of a seat from the store waits.
    postEvent(E::E_EVENT_DOUBLE_TIMES_CHANGE, {4});
    EXPECT_EQ(times(), "4");
    postEvent(E::E_GAME_USER_CHAT, {"你好", 1});
    EXPECT_TRUE(shown(1, "img_chat"));
}

TEST_F(PlayersLayerTest, BubblesLastThreeSecondsAndReplaceEachOther)
{
    open();
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    seatView(2, 12, "二号");
    postEvent(E::E_GAME_USER_CHAT, {"<font color='#FF0000'>红</font>", 2});
    auto chat = std::dynamic_pointer_cast<engine::ImageView>(at(2, "img_chat"));
    auto words = at(2, "text_chat");
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(textOf(words), "<font color='#FF0000'>红</font>") << "plain text, never markup";
    // The bubble is fitted to its text, with 40 added to the text's width.
    EXPECT_FLOAT_EQ(chat->getContentSize().width, words->getContentSize().width + 40);

    // The first text would end at 3 s. The second arrives at 2 s and restarts the time, so the
    // bubble is still there at 4.9 s and gone at 5.1 s. A timer left over from the first text
    // would hide it too early.
    director().advance(2);
    postEvent(E::E_GAME_USER_CHAT, {"再来", 2});
    director().advance(2.9);
    EXPECT_TRUE(chat->isVisible()) << "the second text keeps its full three seconds";
    director().advance(0.2);
    EXPECT_FALSE(chat->isVisible());

    postEvent(E::E_GAME_USER_CHAT, {"你好", 2});
    // The payload is the view and then the emoticon's id. Chat and emoticon share the place at the
    // seat, so showing one has to hide the other.
    postEvent(E::E_EVENT_USER_BAOZI, {2, 5});
    EXPECT_FALSE(chat->isVisible()) << "an emoticon replaces the chat bubble";
    EXPECT_TRUE(shown(2, "img_baozi"));
    auto picture = std::dynamic_pointer_cast<engine::Sprite>(at(2, "baozi_chat/emoticon"));
    ASSERT_TRUE(picture);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 64);
    postEvent(E::E_GAME_USER_CHAT, {"好", 2});
    EXPECT_FALSE(shown(2, "img_baozi")) << "and a chat text replaces the emoticon";
    director().advance(3.1);
    EXPECT_FALSE(chat->isVisible());

    // Ids without a picture must open no bubble at all, not an empty one.
    for (int64_t id : {0, 17}) {
        postEvent(E::E_EVENT_USER_BAOZI, {2, id});
        EXPECT_FALSE(shown(2, "img_baozi")) << id;
    }
}

TEST_F(PlayersLayerTest, MultiplierFollowsItsEventsAndTheFrameInitValueStays)
{
    open();
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    EXPECT_EQ(times(), "1");
    // The event carries no value, so the store has to be written first; the layer then reads the
    // multiplier from there.
    TrelMoor::GameDataProbe::state(store())._gameTimes = 3;
    postEvent(E::E_EVENT_CHAODI_TIMES_CHANGE);
    EXPECT_EQ(times(), "3");

    // The breakdown answers inside the store's call; the frame's own value comes after it.
    TrelMoor::msg::DoubleTimesResult body;
    body.final = true;
    body.playWithDoubleTimes = true;
    // Chair 2 is unflagged and its 1 plays no part. The player's 2 and the mean of 2 and 4 give
    // the factor 6 that is used below.
    body.flag = {1, 1, 0, 1};
    body.gameTimes = {2, 2, 1, 4};
    tableMessage(GameOpcode::SUB_S_DOUBLE_TIMES_RESULT, body);
    auto breakdown = engine::Node::create();
    scene->addChild(breakdown);
    // Stands in for the breakdown view and answers with 99 while the frame-init handler is still
    // running. If the layer wrote its own value before that call, 99 would remain on screen.
    addEvent(E::E_EVENT_RESULT_TIME_INFO, *breakdown,
             GameEventListener<BusPayload::DoubleInfo>([](const BusPayload::DoubleInfo&) {
                 postEvent(E::E_EVENT_DOUBLE_TIMES_CHANGE, {99});
             }));
    TrelMoor::GameDataProbe::state(store())._gameTimes = 2;
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    // Proves that the listener really answered; without this the check on 12 could pass with no
    // competing value.
    EXPECT_EQ(countPosts(E::E_EVENT_DOUBLE_TIMES_CHANGE), 1u);
    EXPECT_EQ(times(), "12") << "2 x 2 x (2 + 4) / 2";

    // The doubling factor of 6 no longer counts once the result is closed, otherwise 1 x 6 would
    // be shown.
    TrelMoor::GameDataProbe::state(store())._gameTimes = 1;
    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(times(), "1");
}

TEST_F(PlayersLayerTest, AuditionStandUpShowsOneOnlyInAuditionRooms)
{
    open({.kind = host::ScoreType::AUDITION});
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    // Set to 8 first, because 1 is also the starting value and the reset would not be noticed.
    postEvent(E::E_EVENT_DOUBLE_TIMES_CHANGE, {8});
    postEvent(E::E_EVENT_MATCH_STANDUP);
    EXPECT_EQ(times(), "1");
}

TEST_F(PlayersLayerTest, CallerCardsStandOverTheCallersFace)
{
    open();
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    seatView(3, 13, "三号");
    auto face = std::dynamic_pointer_cast<engine::ImageView>(at(3, "img_head"));
    // The face belongs to a seat panel and the card row to the layer, so the face's centre is
    // converted to the layer's coordinates before the two are compared.
    const engine::Vec2 centre = layer->convertToNodeSpace(face->getWorldPosition());
    auto row = layer->callCards();
    // Only a pair is moved, by 12 to the right; one card and three cards stand at the unshifted
    // place.
    for (auto [cards, shift] : std::vector<std::pair<Bytes, float>>{{{0x32}, 0}, {{0x32, 0x32}, 12}, {{0x5E, 0x5E, 0x5E}, 0}}) {
        TrelMoor::GameDataProbe::state(store())._callCardViewId = 3;
        TrelMoor::GameDataProbe::state(store())._callCards = cards;
        postEvent(E::E_EVENT_CALL_CARD, {3});
        EXPECT_EQ(row->getCardCount(), int(cards.size()));
        const engine::Size card = row->getCardSize();
        // Sets the card against the left and lower edges of the face: with a face 100 wide and a
        // card 40 wide the position is 30 left of the centre.
        EXPECT_FLOAT_EQ(row->getPositionX(), centre.x - (face->getContentSize().width - card.width) / 2 + shift);
        EXPECT_FLOAT_EQ(row->getPositionY(), centre.y - (face->getContentSize().height - card.height) / 2);
    }
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 3;
    postEvent(E::E_EVENT_HIDE_CARDS);
    EXPECT_TRUE(shown(3, "img_banker"));
    postEvent(E::E_EVENT_CLEAN_RESULT);
    EXPECT_EQ(row->getCardCount(), 0);
    // With no caller in the store the event must leave the row empty, although its payload names
    // view 3.
    TrelMoor::GameDataProbe::state(store())._callCardViewId = GameData::INVALID_VIEW;
    postEvent(E::E_EVENT_CHAODI, {3, {}, 3});
    EXPECT_EQ(row->getCardCount(), 0);
}

TEST_F(PlayersLayerTest, VoidSuitNotesStackInTheOrderOfTheirKinds)
{
    open();
    // The flags count from 0 and the notes from 1, so the entries 1, 3 and 4 light cardType_2,
    // cardType_4 and cardType_5.
    TrelMoor::GameDataProbe::state(store())._signGapDate[2] = {false, true, false, true, true};
    postEvent(E::EVENT_GAP_STATE);
    EXPECT_TRUE(shown(2, "img_gap_iconBg"));
    EXPECT_FALSE(shown(3, "img_gap_iconBg"));
    EXPECT_FALSE(shown(2, "cardType_1"));
    std::vector<float> ys;
    for (int k : {2, 4, 5}) {
        ASSERT_TRUE(shown(2, "cardType_" + std::to_string(k)));
        ys.push_back(at(2, "cardType_" + std::to_string(k))->getPositionY());
    }
    // Visible notes stack without gaps: 46, then 28 more for each. The hidden kinds 1 and 3 take
    // up no room.
    EXPECT_EQ(ys, (std::vector<float>{46, 74, 102}));
    TrelMoor::GameDataProbe::state(store())._signGapDate[2] = {};
    postEvent(E::EVENT_GAP_STATE);
    EXPECT_FALSE(shown(2, "img_gap_iconBg"));
}

TEST_F(PlayersLayerTest, HeadFramesComeFromTheEquipmentTable)
{
    open();
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    seatView(2, 12, "二号");
    // 2601 is in the table and puts a child on the avatar in place of the plain frame. 9999 is
    // not, so the old child must be removed and the plain frame must return.
    TrelMoor::GameDataProbe::state(store())._userData[2].frame = 2601;
    postEvent(E::EVENT_ALL_USE_TOOL);
    EXPECT_EQ(at(2, "head_avatar")->getChildrenCount(), 1u);
    EXPECT_FALSE(shown(2, "img_headbg"));
    TrelMoor::GameDataProbe::state(store())._userData[2].frame = 9999;
    postEvent(E::EVENT_ALL_USE_TOOL);
    EXPECT_EQ(at(2, "head_avatar")->getChildrenCount(), 0u);
    EXPECT_TRUE(shown(2, "img_headbg"));
}

TEST_F(PlayersLayerTest, TapsOpenTheCardTheHistoryAndTheBreakdown)
{
    open();
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    seatView(2, 12, "二号");
    tap(at(2, "img_head")->getWorldPosition());
    auto card = lastPayload(E::EVENT_CREATE_LAYER);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->tag, ConstDef::Tags::USER_INFO_UI);
    EXPECT_EQ(card->zOrder, 1);
    EXPECT_EQ(std::any_cast<BusPayload::View>(card->argument).view, 2);
    // Cleared before each tap, so the comparison with a list of one id also proves that the tap
    // posted nothing else.
    posts.clear();
    tap(at(1, "times_bg_img")->getWorldPosition());
    EXPECT_EQ(postedIds(), std::vector<std::string>{std::string(E::E_EVENT_SHOW_INTRO.id)});
    posts.clear();
    tap(at(1, "btn_times")->getWorldPosition());
    EXPECT_EQ(postedIds(), std::vector<std::string>{std::string(E::E_EVENT_SHOW_DOUBLEINFO.id)});
}

TEST_F(PlayersLayerTest, SeatExchangeOnlyWhileNotReadyOnAnEmptySeat)
{
    open();
    TrelMoor::msg::SceneHead head;
    head.boxMode = true;
    // The header has to arrive before the data init, since the seat buttons belong to private
    // tables only.
    tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    auto sitPanel = layer->findDescendantByName("Panel_sit");
    auto sit3 = layer->findDescendantByName("img_sit3");
    EXPECT_TRUE(sitPanel->isVisible());
    // Posted to make the layer look at the seats again; view 3 never had a user, so its button
    // appears.
    postEvent(E::EVENT_USER_LEFT, {1});
    ASSERT_TRUE(sit3->isVisible()) << "an empty seat of a private table";

    tap(sit3->getWorldPosition());
    auto sent = host().calls().last("GameFrame", "SendSeateExchangeReq");
    ASSERT_TRUE(sent);
    // The request carries the chair and not the view, so view 3 is translated through the store.
    EXPECT_EQ(sent->args.i(0), store().chairOfView(3));
    EXPECT_EQ(sent->args.i(1), 0);
    EXPECT_TRUE(store().isSwapSit());

    // Only the status changes and no event is posted, so the button is still on screen and the tap
    // handler itself has to refuse. The count stays at the one request sent before.
    store().myself()->status |= host::GameDefine::ROOM_US_READY;
    tap(sit3->getWorldPosition());
    EXPECT_EQ(host().calls().count("GameFrame", "SendSeateExchangeReq"), 1u) << "ready: no swap";
    postEvent(E::EVENT_USER_READY, {1});
    EXPECT_FALSE(sitPanel->isVisible());

    posts.clear();
    // The second field is a chair. The tip appears only if it is the player's own, which the next
    // answer checks with the chair beside it.
    postEvent(E::E_SEAT_EXCHANGE_ANS, {true, store().myChair(), 2});
    auto tip = lastPayload(E::EVENT_SHOW_TIP);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, tableText(loader, "FRIENDROOM_SWAPSIT"));
    posts.clear();
    postEvent(E::E_SEAT_EXCHANGE_ANS, {true, uint16_t(store().myChair() + 1), 2});
    EXPECT_FALSE(lastPayload(E::EVENT_SHOW_TIP)) << "another player's swap";
}

TEST_F(PlayersLayerTest, PurchaseHintLastsUntilATouchEnds)
{
    open();
    postEvent(E::EVENT_GUIDE_BUYTOOLS);
    auto hint = layer->getChildByTag(PlayersLayer::kHintTag);
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->getLocalZOrder(), PlayersLayer::kHintZ);
    auto bubble = std::dynamic_pointer_cast<GuideLabel>(hint->findDescendantByName("GuideLabel"));
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->text().empty());
    EXPECT_FALSE(bubble->arrowVisible());
    director().advance(1);
    tap({682, 400});
    EXPECT_FALSE(layer->getChildByTag(PlayersLayer::kHintTag));
    // Shown a second time to check the other way out, where an event removes the hint without a
    // touch.
    postEvent(E::EVENT_GUIDE_BUYTOOLS);
    postEvent(E::EVENT_REMOVE_GUIDE_BUYTOOLS);
    EXPECT_FALSE(layer->getChildByTag(PlayersLayer::kHintTag));
}

TEST_F(PlayersLayerTest, SeatedTableLooksAsStored)
{
    // Clock, time offset and lag are fixed before the layers are made, so the picture shows 21:07
    // and the level for a lag of 120 on every run.
    auto* clock = director().getManualWallClock();
    clock->setUtcOffsetSeconds(0);
    clock->set(1767225600 + 21 * 3600 + 7 * 60);
    host().plazaSession().networkLag = 120;
    openTable();
    auto background = openLayer<GameEnterLayer>(GameEnterLayer::kModuleName, {}, 0, ConstDef::Tags::GAME_ENTER_LAYER);
    layer = openLayer<PlayersLayer>(PlayersLayer::kModuleName, {}, 1, ConstDef::Tags::PLAYERS_LAYER);
    director().stepFrames(1);
    store().myself()->wealth = 123456;
    TrelMoor::GameDataProbe::state(store())._userData[1].nickName = "北风";
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    // The amounts cover the plain form, the larger unit and a negative number in the smaller unit.
    seatView(2, 12, "东风", 9800);
    seatView(3, 13, "南风", 250000000);
    seatView(4, 14, "西风", -25000);
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 3;
    TrelMoor::GameDataProbe::state(store())._gameTimes = 2;
    postEvent(E::EVENT_GAME_START);
    // Posted after the deal's start, because the start clears the ready marks.
    postEvent(E::EVENT_USER_READY, {4});
    postEvent(E::E_GAME_USER_CHAT, {"快点吧", 2});
    // Half a second is well inside the three seconds of the chat bubble, so the bubble is in the
    // picture.
    director().advance(0.5);
    const engine::Image picture = testsupport::halfSizePicture(*scene, {0, 0, 0, 255});
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/seated_table.png", 6,
                                       picture.rgba().size() / 200);
}

// --- the table background ---

class GameEnterLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
    }
    // The clock text appears as soon as the layer opens, so a test has to set the time and the
    // network values before calling this.
    std::shared_ptr<GameEnterLayer> open()
    {
        openTable();
        auto layer = openLayer<GameEnterLayer>(GameEnterLayer::kModuleName, {}, 0, ConstDef::Tags::GAME_ENTER_LAYER);
        director().stepFrames(1);
        return layer;
    }
    static std::string frameOf(const engine::NodePtr& icon)
    {
        return std::dynamic_pointer_cast<engine::ImageView>(icon)->getRenderFile().name();
    }
};

TEST_F(GameEnterLayerTest, ClockAndNetworkTickWhileOnScreen)
{
    auto* clock = director().getManualWallClock();
    clock->setUtcOffsetSeconds(0);
    clock->set(1767225600 + 9 * 3600 + 5 * 60 + 59); // 09:05:59
    // 250 falls in the band of level 2 and status 2 means the mobile picture, hence mobile_2.
    host().plazaSession().networkLag = 250;
    host().appDelegate().netWorkStatus = 2;
    auto layer = open();
    auto time = layer->findDescendantByName("label_time");
    auto icon = layer->findDescendantByName("network_img");
    EXPECT_EQ(textOf(time), "09:05") << "at once";
    EXPECT_EQ(frameOf(icon), "TrelMoor/images/network/mobile_2.png");
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::ImageView>(icon)->getRenderFile().isFound());

    host().plazaSession().networkLag = 0;
    host().appDelegate().netWorkStatus = 1;
    // From 09:05:59 a little over one second reaches the next minute, while the network icon has
    // not been polled again.
    director().advance(1.1);
    EXPECT_EQ(textOf(time), "09:06");
    EXPECT_EQ(frameOf(icon), "TrelMoor/images/network/mobile_2.png") << "polled every 5 s";
    // Brings the total to 5.1 s, just past the poll. The lag of 0 then gives level 4, and status 1
    // the wifi picture.
    director().advance(4);
    EXPECT_EQ(frameOf(icon), "TrelMoor/images/network/wifi_4.png");

    layer->removeFromParent();
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u) << "no tick after leaving";
    EXPECT_FALSE(layer->isScheduled("network_poll"));
}

TEST_F(GameEnterLayerTest, ThemeByEquippedItem)
{
    auto layer = open();
    auto theme = layer->findDescendantByName("theme");
    struct Case {
        uint32_t item;
        bool animated;
    };
    // Two animated themes in a row must leave one child and not two, and the items after them must
    // leave none, so each change has to clear the theme before it.
    for (Case c : std::vector<Case>{{2501, true}, {2101, true}, {0, false}, {4242, false}}) {
        TrelMoor::GameDataProbe::state(store())._theme = c.item;
        postEvent(E::EVENT_DATA_INIT_COMPLETE);
        ASSERT_EQ(theme->getChildrenCount(), c.animated ? 1u : 0u) << c.item;
        if (c.animated) {
            EXPECT_GT(theme->getChildren().front()->getNumberOfRunningActions(), 0u) << "its timeline loops";
        }
    }
}

TEST_F(GameEnterLayerTest, BackgroundByEdition)
{
    openTable();
    // The number before the first dot decides: with 499 img_bg is shown, with 500 img_tmbg, and
    // never both. The version is set before create() because the layer is checked straight after
    // it, without entering a scene.
    for (auto [version, sibling] : std::vector<std::pair<std::string, bool>>{{"499.0.1", true}, {"500.1", false}}) {
        host().appDelegate().version = version;
        auto layer = loader.require<LayerClass>(GameEnterLayer::kModuleName)->create(loader, {});
        EXPECT_EQ(layer->findDescendantByName("img_bg")->isVisible(), sibling) << version;
        EXPECT_EQ(layer->findDescendantByName("img_tmbg")->isVisible(), !sibling) << version;
    }
}

} // namespace
} // namespace TrelMoor::testing
