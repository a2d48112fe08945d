// The animations that frame a deal or a tournament on the animation layer: the versus screen and
// the level flip that hold the dealing back, promotion and elimination, and the trophy panel.
#include "TableViewFixture.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GamePlayAnim.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/config/ConfigIds.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"
#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
using ::testing::ElementsAre;

// Fixture for the tests below: a table with three other players seated and the animation layer
// opened over it. Tests post bus events, move the clock with director().advance() and then look at
// the layer's children, the recorded posts, the audio log and the host's call log.
class MatchAnimationsTest : public TableViewFixture {
protected:
    // Chair 0, the player's own, is not written to the store here, so tests on that seat see what
    // the store holds without it. The ASSERT at the end leaves this helper alone and not the
    // calling test, which is how gtest treats fatal checks in helpers.
    void openAnim(host::ScoreType kind = host::ScoreType::WEALTH)
    {
        Table table;
        table.kind = kind;
        openTable(table);
        // Indexed by chair, so entry 0 is a filler that the loop from 1 skips. The name for chair
        // 1 is long on purpose: it has to be cut on the versus screen.
        const char* names[] = {"", "右边的玩家名字很长", "对家", "左边"};
        for (uint16_t chair = 1; chair < 4; ++chair)
            store().setUserData(store().viewOfChair(chair), seatOther(chair, 100 + chair, names[chair]));
        anim = openLayer<GamePlayAnim>(GamePlayAnim::kModuleName, {}, 1);
        ASSERT_TRUE(anim);
        // Opening the table and the layer may already have played sounds or posted events.
        // Clearing both records last lets a test count from its own first action.
        engine::AudioEngine::instance().reset();
        posts.clear();
    }
    // The animation on the layer that holds a widget of that name; null when none does.
    engine::NodePtr shown(const char* widget) const
    {
        // Returns the layer's direct child, not the widget that was found, so a caller can go on
        // searching inside the same animation. The first match in child order wins.
        for (const auto& child : anim->getChildren())
            if (child->findDescendantByName(widget))
                return child;
        return nullptr;
    }
    // Two lookups: the first name picks the animation, the second picks the image inside it. The
    // result is null when either is missing or when the widget is not an ImageView.
    std::shared_ptr<engine::ImageView> imageIn(const char* animation, const char* widget) const
    {
        auto node = shown(animation);
        return node ? std::dynamic_pointer_cast<engine::ImageView>(node->findDescendantByName(widget)) : nullptr;
    }
    static std::string imageOf(const std::shared_ptr<engine::ImageView>& image)
    {
        return image ? image->getRenderFile().name() : "<none>";
    }
    // Counts matching entries since the last reset of the audio log. The log grows, so a test that
    // expects 1 for a repeated deal must reset it before that deal.
    static int effect(std::string_view name)
    {
        int n = 0;
        for (const auto& call : engine::AudioEngine::instance().callLog())
            n += call.op == "playEffect" && call.path == "TrelMoor/sound/effect/" + std::string(name);
        return n;
    }
    // Uses the world box because taps are given in scene coordinates, while a node's own position
    // is relative to its parent.
    static engine::Vec2 centreOf(const engine::Node& node)
    {
        const engine::Rect box = node.getWorldBoundingBox();
        return {box.midX(), box.midY()};
    }
    std::string atlasText(const engine::NodePtr& under, const char* name) const
    {
        auto atlas = under ? std::dynamic_pointer_cast<engine::TextAtlas>(under->findDescendantByName(name)) : nullptr;
        return atlas ? atlas->getString() : "<none>";
    }
    // Keeps just the two events that close the opening, in the order they were posted. ElementsAre
    // on the result therefore checks order and count, and other posts in between do not disturb
    // it.
    std::vector<std::string> openingPosts() const
    {
        std::vector<std::string> ids;
        for (const auto& p : posts)
            if (p.id == E::E_EVENT_GAME_MAINVALUE_CHANGE.id || p.id == E::E_EVENT_PLAY_DISPATCH_ANI.id)
                ids.push_back(p.id);
        return ids;
    }
    size_t calls(std::string_view object, std::string_view op) { return host().calls().count(object, op); }
    // std::any keeps the exact type it was given, so callers pass the BusPayload struct that
    // belongs to the key: AniMatchResult for "match_result", AniMatchRank for "match_rank".
    void playAni(const char* key, std::any arguments = {}) { postEvent(E::EVENT_PLAY_ANI, {key, std::move(arguments)}); }
    // Tests call this before they open the trophy, so the setting is in place when the panel is
    // built.
    void setShare(bool on)
    {
        host().configMgr().setBoolConfigDefault(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE), on);
    }

    std::shared_ptr<GamePlayAnim> anim;
};

// --- the level card ---

TEST_F(MatchAnimationsTest, TheLevelCardFollowsTheRankAndTheAceStandsForEveryLevelPastIt)
{
    struct Case {
        int level;
        uint8_t card;
    };
    // The low hex digit is the level itself up to 13: level 10 gives 0x3a and level 12 gives 0x1c.
    // Levels 14 and 17 both give 0x21, low digit 1, the ace. The high digit differs between the
    // cases, so it cannot be taken as fixed.
    for (const Case& c : {Case{2, 0x32}, Case{10, 0x3a}, Case{12, 0x1c}, Case{13, 0x2d}, Case{14, 0x21}, Case{17, 0x21}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GamePlayAnim::levelCardByte(c.level), c.card);
    }
    // The frame name carries the card byte as two lower-case hex digits. The next check looks that
    // name up in the sprite cache, because a well-formed name alone does not prove that the
    // picture is there.
    EXPECT_EQ(GamePlayAnim::cardFaceFrame(0x3a), "TrelMoor/images/card_hand/card_3a.png");
    EXPECT_TRUE(engine::SpriteFrameCache::instance().getSpriteFrameByName(GamePlayAnim::cardFaceFrame(0x3a)));
}

TEST_F(MatchAnimationsTest, TheFlipShowsTheFaceAloneWithoutAFrameAndAFrameItemWithoutAnEntryGivesAnEmptyFrame)
{
    openAnim();
    // The probe writes the store's state directly. The random-level flag makes an ordinary table
    // play the flip without a versus screen, and main value 10 leads to card byte 0x3a, hence
    // card_3a.png below.
    TrelMoor::GameDataProbe::state(store())._isRandValue = true;
    TrelMoor::GameDataProbe::state(store())._bankerMainValue = 10;
    postEvent(E::EVENT_GAME_START);
    // With no frame equipped, the widget card_frame draws the face itself and card_41_2 stays
    // empty.
    EXPECT_EQ(imageOf(imageIn("card_41_2", "card_frame")), "TrelMoor/images/card_hand/card_3a.png");
    EXPECT_EQ(imageOf(imageIn("card_41_2", "card_41_2")), "");
    EXPECT_EQ(imageOf(imageIn("Image_frame", "Image_frame")), "") << "no frame equipped: the layout's own";
    // Three seconds is longer than the flip, so the lookups after the next start cannot find the
    // animation of this one.
    director().advance(3);

    // A card frame item the equipment table does not know.
    TrelMoor::GameDataProbe::state(store())._userData[1].cardFrame = 9999;
    postEvent(E::EVENT_GAME_START);
    // The widget must exist before its file name is compared: the case is a frame image that is
    // present but empty, not one that is absent.
    auto frame = imageIn("Image_frame", "Image_frame");
    ASSERT_TRUE(frame);
    EXPECT_EQ(imageOf(frame), "") << "an empty frame";
    EXPECT_EQ(imageOf(imageIn("card_41_2", "card_frame")), "TrelMoor/images/card_hand/card_3a.png") << "the bare face";

    // A known frame: the frame image around the face.
    director().advance(3);
    // With a frame the table knows, the two widgets change roles: card_frame now draws the frame
    // picture and card_41_2 inside it draws the face. Index 1 is the view of the player's own
    // seat.
    TrelMoor::GameDataProbe::state(store())._userData[1].cardFrame = 2701;
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(imageOf(imageIn("Image_frame", "Image_frame")), "public/images/card_frame/frame_hai_1.png");
    EXPECT_EQ(imageOf(imageIn("card_41_2", "card_frame")), "public/images/card_frame/frame_hai_1.png");
    EXPECT_EQ(imageOf(imageIn("card_41_2", "card_41_2")), "TrelMoor/images/card_hand/card_3a.png");
}

TEST_F(MatchAnimationsTest, AMissingFaceShowsTheAceOfDiamonds)
{
    openAnim();
    TrelMoor::GameDataProbe::state(store())._isRandValue = true;
    TrelMoor::GameDataProbe::state(store())._bankerMainValue = 10;
    // The sheet is dropped after the layer has opened and before the deal starts, so the flip
    // looks for a face that has gone. Level 10 would otherwise show card_3a.png; here the image
    // must name card_11.png.
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile("TrelMoor/images/card_hand/card_hand.plist");
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(imageOf(imageIn("card_41_2", "card_frame")), "TrelMoor/images/card_hand/card_11.png");
}

// --- the opening ---

TEST_F(MatchAnimationsTest, ATournamentDealOpensWithTheVersusScreenThenTheFlip)
{
    openAnim(host::ScoreType::MATCH);
    TrelMoor::GameDataProbe::state(store())._bankerMainValue = 5;
    // The second round shows that the first left nothing behind that blocks or doubles the
    // opening. Posts and audio log are cleared each time because the counts expected below are for
    // a single deal.
    for (int deal = 0; deal < 2; ++deal) {
        SCOPED_TRACE(deal);
        posts.clear();
        engine::AudioEngine::instance().reset();
        postEvent(E::EVENT_GAME_START);
        EXPECT_TRUE(store().isStartAniPlaying());
        EXPECT_EQ(effect(GameSoundMgr::Effect::PK), 1);
        auto versus = shown("lan");
        ASSERT_TRUE(versus);
        EXPECT_EQ(versus->getLocalZOrder(), 2);
        // The middle of a 1364 by 768 screen: 1364 / 2 = 682 and 768 / 2 = 384.
        EXPECT_EQ(versus->getPosition(), engine::Vec2(682, 384));
        EXPECT_FALSE(shown("card_41_2")) << "the flip waits for the versus screen's end";
        // The clock runs from the start event. At 1.45 s the versus screen is still up; at 1.55 s
        // it has gone and the flip has taken its place.
        director().advance(1.45);
        EXPECT_TRUE(shown("lan"));
        director().advance(0.1);
        EXPECT_FALSE(shown("lan")) << "gone at its event_end";
        ASSERT_TRUE(shown("card_41_2"));
        EXPECT_EQ(effect(GameSoundMgr::Effect::SUIJIZHU), 1);
        // Now 4.25 s after the start, with the flip still running: neither closing event may be
        // out yet, and the store still reports the opening as playing, which holds the dealing
        // back.
        director().advance(2.7);
        EXPECT_TRUE(openingPosts().empty());
        EXPECT_TRUE(store().isStartAniPlaying());
        director().advance(0.15);
        // At 4.4 s the flip is over. The new main value must be announced before the dealing
        // animation is asked for, and each of them once.
        EXPECT_THAT(openingPosts(), ElementsAre(E::E_EVENT_GAME_MAINVALUE_CHANGE.id, E::E_EVENT_PLAY_DISPATCH_ANI.id));
        EXPECT_FALSE(shown("card_41_2"));
        EXPECT_FALSE(shown("Image_frame"));
    }
}

TEST_F(MatchAnimationsTest, TheVersusScreenShowsEachSeatsHeadAndShortName)
{
    openAnim(host::ScoreType::MATCH);
    postEvent(E::EVENT_GAME_START);
    auto versus = shown("lan");
    ASSERT_TRUE(versus);
    auto head = [&](const char* path) {
        return std::dynamic_pointer_cast<engine::ImageView>(versus->findDescendantByPath(path));
    };
    // The widget paths below have the view numbers written into them, so the mapping from chairs
    // 1, 2, 3 to views 2, 3, 4 is asserted first. Views 2 and 4 sit under "hot", views 1 and 3
    // under "lan", so partners share a side.
    const uint16_t right = store().viewOfChair(1), partner = store().viewOfChair(2), left = store().viewOfChair(3);
    ASSERT_EQ(right, 2);
    ASSERT_EQ(partner, 3);
    ASSERT_EQ(left, 4);
    // The nine-character name is cut to its first five characters followed by two dots. The two
    // shorter names below come through whole.
    EXPECT_EQ(textOf(head("hot/head_img_2")->getChildByName("name_text")), "右边的玩家..") << "width 12, kept 9";
    EXPECT_EQ(textOf(head("lan/head_img_3")->getChildByName("name_text")), "对家");
    EXPECT_EQ(textOf(head("hot/head_img_4")->getChildByName("name_text")), "左边");
    // userData() is indexed by view, not by chair: entry 2 belongs to the player in chair 1.
    EXPECT_EQ(imageOf(head("hot/head_img_2")), store().userData()[2].headTex);
    // The player's own seat has nobody in the store here: the layout's picture and text stay.
    EXPECT_EQ(textOf(head("lan/head_img_1")->getChildByName("name_text")), "");
}

TEST_F(MatchAnimationsTest, ARandomLevelTableFlipsAloneAndAPlainTableDealsAtOnce)
{
    openAnim();
    TrelMoor::GameDataProbe::state(store())._isRandValue = true;
    postEvent(E::EVENT_GAME_START);
    EXPECT_TRUE(store().isStartAniPlaying());
    EXPECT_FALSE(shown("lan"));
    EXPECT_TRUE(shown("card_41_2"));
    EXPECT_EQ(effect(GameSoundMgr::Effect::PK), 0);
    // The flip starts at once here, so 2.85 s from the start event is enough for both closing
    // events. In a tournament the versus screen's time comes on top.
    director().advance(2.85);
    EXPECT_THAT(openingPosts(), ElementsAre(E::E_EVENT_GAME_MAINVALUE_CHANGE.id, E::E_EVENT_PLAY_DISPATCH_ANI.id));

    posts.clear();
    // The same table without the random level: no animation starts, and the playing flag must read
    // false straight after the start event. The wait of 3 s is longer than a flip, so a late
    // closing event would be noticed.
    TrelMoor::GameDataProbe::state(store())._isRandValue = false;
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(store().isStartAniPlaying());
    EXPECT_FALSE(shown("card_41_2"));
    director().advance(3);
    EXPECT_TRUE(openingPosts().empty());
}

TEST_F(MatchAnimationsTest, ANewDealRemovesARunningPromotion)
{
    openAnim(host::ScoreType::MATCH);
    playAni("match_result", BusPayload::AniMatchResult{true, 3, 16});
    ASSERT_TRUE(anim->getChildByTag(GamePlayAnim::kMatchResultTag));
    // No time passes between the promotion and this event, so the promotion cannot have ended by
    // itself; it is the new deal that takes it away.
    postEvent(E::EVENT_GAME_START);
    EXPECT_FALSE(anim->getChildByTag(GamePlayAnim::kMatchResultTag));
}

// --- outcomes ---

TEST_F(MatchAnimationsTest, APromotionShowsItsRankAndEndsThere)
{
    openAnim(host::ScoreType::MATCH);
    playAni("match_result", BusPayload::AniMatchResult{true, 3, 16});
    EXPECT_EQ(effect(GameSoundMgr::Effect::JINJI), 1);
    auto node = anim->getChildByTag(GamePlayAnim::kMatchResultTag);
    ASSERT_TRUE(node);
    // The text is the player's rank over the number promoted, taken from the second and third
    // values of the payload.
    EXPECT_EQ(atlasText(node, "rank_atlas"), "3/16");
    EXPECT_EQ(node->getChildByName("bg_layout")->getContentSize(), engine::Size(1364, 768));
    // The expected picture is loaded from the session's own user, the same face number and custom
    // face the room knows, since the store has no entry for the own seat here.
    EXPECT_EQ(imageOf(std::dynamic_pointer_cast<engine::ImageView>(node->findDescendantByName("head_img"))),
              host::theAppDelegateBase().loadFace(session->GetMyself()->GetCustomFace(), session->GetMyself()->GetFaceId()));
    director().advance(2.1);
    EXPECT_FALSE(anim->getChildByTag(GamePlayAnim::kMatchResultTag));
    EXPECT_FALSE(anim->trophy()) << "nothing follows a promotion";
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 0u);
}

TEST_F(MatchAnimationsTest, AnEliminationLeadsToTheTrophyWithTheTablesRewards)
{
    openAnim(host::ScoreType::MATCH);
    // The store keeps the rewards that come with the result.
    sessionEvent("EVENT_MATCH_RESULT", {int64_t(host::UserMatchResult::USER_MATCH_LOST),
                                        host::HostValue::fields({{"rewardId", int64_t(7)}, {"rewardName", "wealth|1000,horn|2"}})});
    // AniMatchResult carries no rewards, so the trophy that follows has to take them from the
    // store. That is why the session event must come first. Rank 20 with 16 promoted means the
    // player is out.
    playAni("match_result", BusPayload::AniMatchResult{false, 20, 16});
    EXPECT_EQ(effect(GameSoundMgr::Effect::TAOTAI), 1);
    EXPECT_EQ(atlasText(anim->getChildByTag(GamePlayAnim::kMatchResultTag), "rank_atlas"), "20/16");
    EXPECT_FALSE(anim->trophy());
    // The trophy is not there while the elimination runs and must be there once its 2 s or so are
    // over. It shows the bare rank "20" where the elimination showed "20/16".
    director().advance(2.1);
    auto trophy = anim->trophy();
    ASSERT_TRUE(trophy);
    EXPECT_EQ(effect(GameSoundMgr::Effect::JIANGBEI), 1);
    EXPECT_EQ(atlasText(trophy, "rank_atlas"), "20");
    auto list = std::dynamic_pointer_cast<engine::ListView>(trophy->findDescendantByName("reward_list"));
    ASSERT_TRUE(list);
    // The reward text splits at the comma into entries and at the bar into name and amount:
    // "wealth|1000,horn|2" makes two items, the first with amount 1000.
    ASSERT_EQ(list->getItemCount(), 2u);
    // The list is sized to its contents: 130 for each item less 50, so 210 for two.
    EXPECT_FLOAT_EQ(list->getContentSize().width, 130 * 2 - 50);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 120);
    EXPECT_EQ(imageOf(std::dynamic_pointer_cast<engine::ImageView>(list->getItem(0))), "images/Package3/icon_bg.png");
    EXPECT_EQ(imageOf(std::dynamic_pointer_cast<engine::ImageView>(list->getItem(1)->findDescendantByName("reward_img"))),
              "items/img/002.png");
    EXPECT_EQ(atlasText(list->getItem(0), "num_atlas"), "1000");
    // The trophy stands 120 above the middle, and its background is moved 120 down again on the
    // next line, so the two offsets cancel and the background still lines up with the screen.
    EXPECT_EQ(trophy->getPosition(), engine::Vec2(682, 384 + 120));
    EXPECT_FLOAT_EQ(trophy->getChildByName("bg_layout")->getPositionY(), -120);
    // At its end the trophy leaves the table.
    director().advance(10.1);
    // No button was tapped: within 10.1 s the panel closes by itself and the table is left exactly
    // once.
    EXPECT_FALSE(anim->trophy());
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 1u);
}

TEST_F(MatchAnimationsTest, AWinShowsTheTrophyAtOnceWithTheRewardsPassedAndAnEmptyListWithoutThem)
{
    openAnim(host::ScoreType::MATCH);
    // The trophy with no rewards is opened while the one with three is still up. A count of 0 then
    // shows that trophy() returns the new panel and that no items are carried over.
    for (size_t n : {3u, 0u}) {
        SCOPED_TRACE(n);
        GameData::RewardList rewards(n, {"images/Task3/ticket.png", "5"});
        playAni("match_rank", BusPayload::AniMatchRank{1, rewards});
        auto trophy = anim->trophy();
        ASSERT_TRUE(trophy);
        auto list = std::dynamic_pointer_cast<engine::ListView>(trophy->findDescendantByName("reward_list"));
        ASSERT_TRUE(list);
        EXPECT_EQ(list->getItemCount(), n);
        // For an empty list the formula would give -50, so the width is compared only when there
        // are items; three of them give 340.
        if (n) {
            EXPECT_FLOAT_EQ(list->getContentSize().width, 130.0f * float(n) - 50);
        }
    }
}

TEST_F(MatchAnimationsTest, WithoutSharingOnlyContinueIsShownAndItLeavesTheTable)
{
    openAnim(host::ScoreType::MATCH);
    setShare(false);
    playAni("match_rank", BusPayload::AniMatchRank{2, {}});
    auto share = std::dynamic_pointer_cast<engine::Button>(anim->trophy()->findDescendantByName("share_btn"));
    auto again = std::dynamic_pointer_cast<engine::Button>(anim->trophy()->findDescendantByName("continue_btn"));
    ASSERT_TRUE(share && again);
    EXPECT_FALSE(share->isVisible()) << "sharing is off";
    EXPECT_FLOAT_EQ(again->getPositionX(), 0) << "the continue button takes the middle";
    // Read before the tap, so the one exit counted afterwards must come from the button.
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 0u);
    tap(centreOf(*again));
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 1u);
}

TEST_F(MatchAnimationsTest, SharingTakesThePictureWithoutTheButtonsAndBringsThemBack)
{
    openAnim(host::ScoreType::MATCH);
    setShare(true);
    playAni("match_rank", BusPayload::AniMatchRank{2, {}});
    auto share = std::dynamic_pointer_cast<engine::Button>(anim->trophy()->findDescendantByName("share_btn"));
    auto again = std::dynamic_pointer_cast<engine::Button>(anim->trophy()->findDescendantByName("continue_btn"));
    ASSERT_TRUE(share && again);
    EXPECT_TRUE(share->isVisible());
    // With both buttons shown, the continue button stands to the right of the middle; without
    // sharing it sits at 0.
    EXPECT_GT(again->getPositionX(), 0);
    tap(centreOf(*share));
    EXPECT_FALSE(share->isVisible()) << "out of the picture";
    EXPECT_FALSE(again->isVisible());
    // The buttons vanish in the tap itself, but the picture is finished later, so the clock has to
    // move before the post, the file and the buttons' return can be checked. One second is far
    // short of the panel's own end, so the exit count stays 0.
    director().advance(1);
    EXPECT_EQ(countPosts(E::EVENT_SHARE_SCREEN), 1u);
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(engine::FileUtils::instance().getWritablePath() + "screenPic.png"));
    EXPECT_TRUE(share->isVisible());
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(calls("GameAppRuntime", "Exit"), 0u);
}

TEST_F(MatchAnimationsTest, TheTrophyPanelLooksAsStored)
{
    openAnim(host::ScoreType::MATCH);
    setShare(true);
    playAni("match_rank", BusPayload::AniMatchRank{3, {{"images/Task3/wealth.png", "500"}, {"images/Task3/ticket.png", "20"}}});
    // Gives the panel a second to run, so the picture is taken at a fixed moment and not on the
    // opening frame. Sharing was switched on above so that both buttons appear in it.
    director().advance(1);
    const auto image = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/match_trophy.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
