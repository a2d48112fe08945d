// The info bar, made through its module on the table fixture: its rules (banker side, badge,
// points text, theme colour), the score loop with the real animation layer on the driven clock,
// the levels, badge, base score and private-table box after the bus events of a table, the tense
// tune, and one stored picture.
#include "TableViewFixture.h"
#include "models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/views/GameInfoLayer.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GamePlayAnim.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/TextAtlas.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/ImageView.h"
#include "host/fake/FakePlazaController.h"
#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace GD = host::GameDefine;
// The largest 16-bit value, used for a chair or view that is not known.
constexpr uint16_t kNone = 65535;

// The side comes from the banker's view unless the bank is known not to continue. In that case the
// last winner's chair decides by parity: with my chair 0, winner 1 is on the other side and gives
// 2, while winner 2 is on my side and gives 1.
TEST(GameInfoLayerRules, BankerSide)
{
    struct Case {
        uint16_t banker;
        std::optional<bool> bankContinue;
        uint16_t lastWin, myChair, caller, side;
    };
    // In the last case the winner is unknown. The value 65535 is odd, so a bare parity test
    // against chair 0 would answer 2; the unknown value has to be recognised first.
    const std::vector<Case> cases = {
        {3, std::nullopt, kNone, 0, kNone, 3},
        {3, true, 1, 0, kNone, 3},       // the bank continues: the banker's view
        {3, false, 1, 0, kNone, 2},      // the winner's parity, whatever the banker view says
        {2, false, 2, 0, kNone, 1},
        {2, false, 3, 1, kNone, 1},
        {kNone, std::nullopt, kNone, 0, 4, 4}, // still unknown: the caller
        {kNone, false, kNone, 0, kNone, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameInfoLayer::bankerSide(c.banker, c.bankContinue, c.lastWin, c.myChair, c.caller), c.side)
            << c.banker << " " << c.lastWin;
}

// The order of the checks decides when several room properties are set. The three kinds of answer
// differ: a path is the frame to show, an empty string means no badge, and nullopt means that the
// present frame is left alone.
TEST(GameInfoLayerRules, BadgeFirstMatchWins)
{
    using Room = GameInfoLayer::BadgeRoom;
    const std::string t = "TrelMoor/images/table/";
    struct Case {
        Room room;
        std::optional<std::string> frame;
    };
    // A level that must be finished beats the base score even when it has no badge of its own:
    // level 7 with base score 200 gives an empty name, not the frame for 200. Base scores match
    // exactly, so 300 has no badge either.
    const std::vector<Case> cases = {
        {{.match = true, .privateClient = true, .mustFinishStepValue = 5}, t + "match.png"},
        {{.privateClient = true, .mustFinishStepValue = 5}, std::nullopt},
        {{.mustFinishStepValue = 5, .chaoDi = true}, t + "xinshou.png"},
        {{.mustFinishStepValue = 8}, t + "chuji.png"},
        {{.mustFinishStepValue = 11}, t + "zhongji.png"},
        {{.mustFinishStepValue = 14}, t + "gaoji.png"},
        {{.mustFinishStepValue = 7, .baseScore = 200}, ""},
        {{.chaoDi = true, .randomLevel = true}, t + "chaodi.png"},
        {{.chaoDi = true, .shuffles = false}, t + "buxipaichaodi.png"},
        {{.randomLevel = true, .k510 = true}, t + "suiji.png"},
        {{.k510 = true, .baseScore = 200}, t + "510K.png"},
        {{.baseScore = 200}, t + "xinshou.png"},
        {{.baseScore = 500}, t + "chuji.png"},
        {{.baseScore = 1800}, t + "zhongji.png"},
        {{.baseScore = 4000}, t + "gaoji.png"},
        {{.baseScore = 300}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameInfoLayer::badgeFrame(c.room), c.frame) << c.frame.value_or("<kept>");
    // The number shown is the stage plus 1, and 255 stands for -1, so it gives 0 and not 256.
    EXPECT_EQ(GameInfoLayer::stageNumber(255), 0);
    EXPECT_EQ(GameInfoLayer::stageNumber(0), 1);
    EXPECT_EQ(GameInfoLayer::stageNumber(3), 4);
}

TEST(GameInfoLayerRules, PointsTextAndThemeColour)
{
    // A negative total gets a slash before its minus sign; zero and positive totals are plain
    // digits.
    EXPECT_EQ(GameInfoLayer::pointsText(-15), "/-15");
    EXPECT_EQ(GameInfoLayer::pointsText(0), "0");
    EXPECT_EQ(GameInfoLayer::pointsText(85), "85");

    EquipConfig equipment;
    const Rgb white{255, 255, 255};
    // Entry 0 holds two colours, and the flag picks between them. Entry 2101 uses its rgb value
    // even with the flag off. An id without an entry, such as 4242, gives white.
    EXPECT_EQ(GameInfoLayer::themeColour(equipment, 0, false), *equipment.themes[0].srgb);
    EXPECT_EQ(GameInfoLayer::themeColour(equipment, 0, true), equipment.themes[0].rgb) << "the sibling edition";
    EXPECT_EQ(GameInfoLayer::themeColour(equipment, 2101, false), equipment.themes[2101].rgb);
    EXPECT_EQ(GameInfoLayer::themeColour(equipment, 4242, false), white);
    // With the table empty even id 0 has no entry, so the lookup must cope with that and fall back
    // to white.
    equipment.themes.clear();
    EXPECT_EQ(GameInfoLayer::themeColour(equipment, 0, false), white) << "no entry";
}

class GameInfoLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
    }
    // Opens the table, then the bar, runs one frame and only then posts the event that tells the
    // layer its data is ready. A test that needs other start values sets them afterwards and posts
    // again. Everything below that uses bar needs this call first.
    void open(Table table = {})
    {
        openTable(table);
        bar = openLayer<GameInfoLayer>(GameInfoLayer::kModuleName, {}, 0, ConstDef::Tags::GAME_INFO_LAYER);
        ASSERT_TRUE(bar);
        director().stepFrames(1);
        postEvent(E::EVENT_DATA_INIT_COMPLETE);
    }
    engine::NodePtr at(std::string_view path) const { return bar->findDescendantByPath(path); }
    bool shown(std::string_view path) const
    {
        auto node = at(path);
        return node && node->isVisibleInTree();
    }
    // A TextAtlas is read through its own getString(); other nodes go through textOf().
    std::string textAt(std::string_view path) const
    {
        auto node = at(path);
        if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
            return atlas->getString();
        return textOf(node);
    }
    // Lists the visible names in a fixed order, so the expected lists must follow the order of the
    // loop. A name gets "@1.3" when its node is scaled beyond 1.2, a threshold between the normal
    // size and the enlarged one that avoids an exact float comparison.
    std::vector<std::string> levelsShown() const
    {
        std::vector<std::string> names;
        for (const char* name : {"label_lv10", "label_lv11", "label_lv20", "label_lv21", "img_myside0", "img_myside1",
                                 "info_otherside0", "info_otherside1"})
            if (shown(name))
                names.push_back(std::string(name) + (at(name)->getScaleX() > 1.2f ? "@1.3" : ""));
        return names;
    }
    // Returns an empty string for a hidden or missing badge, so an empty result doesn't tell the
    // two apart.
    std::string badge() const
    {
        auto image = std::dynamic_pointer_cast<engine::ImageView>(at("room_name"));
        return image && image->isVisible() ? image->getRenderFile().name() : "";
    }
    // Searches backwards for the newest request of that sound. The result points into a recorded
    // post, so use it before posts is cleared or grows. It is null when there was no such request,
    // or when its arguments are of another type.
    const BusPayload::AniNumbers* lastPoAndZaiPo() const
    {
        for (auto it = posts.rbegin(); it != posts.rend(); ++it)
            if (auto* ani = it->as<BusPayload::PlayAni>(); ani && ani->key == "po_and_zaipo")
                return std::any_cast<BusPayload::AniNumbers>(&ani->arguments);
        return nullptr;
    }

    std::shared_ptr<GameInfoLayer> bar;
};

TEST_F(GameInfoLayerTest, PublishesTheScorePositionAtConstruction)
{
    openTable();
    // The layer is only created and never added to the scene, which proves that the position is
    // published during construction, without a frame or an event.
    auto made = loader.require<LayerClass>(GameInfoLayer::kModuleName)->create(loader, {});
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    ASSERT_TRUE(shared->ADD_SUB_DATA_POS);
    EXPECT_EQ(*shared->ADD_SUB_DATA_POS, made->findDescendantByName("label_score")->getWorldPosition());
}

// The bar doesn't change its label on the "add_sub" request itself. The animation layer plays the
// fly-in and the score moves when it lands, so both layers have to be open. The bar then asks for
// the threshold sound with the totals before and after.
TEST_F(GameInfoLayerTest, ScoreLoopWithTheAnimationLayer)
{
    open();
    auto anim = openLayer<GamePlayAnim>(GamePlayAnim::kModuleName, {}, 1, ConstDef::Tags::GAME_PLAY_ANIM);
    ASSERT_TRUE(anim);
    director().stepFrames(1);
    postEvent(E::EVENT_GAME_START);
    EXPECT_TRUE(shown("label_score"));
    EXPECT_EQ(textAt("label_score"), "0");

    // Drops the posts from the start of the game, so that the search below can find only what the
    // tricks caused.
    posts.clear();
    postEvent(E::EVENT_PLAY_ANI, {"add_sub", BusPayload::AniNumbers{0}});
    director().advance(3);
    EXPECT_EQ(textAt("label_score"), "0") << "a trick of no points changes nothing";
    EXPECT_FALSE(lastPoAndZaiPo());

    // Three cards go into the store before the request, and the bar's small card view shows three
    // once the points have landed.
    TrelMoor::GameDataProbe::state(store())._winCards = {0x15, 0x1A, 0x1D};
    postEvent(E::EVENT_PLAY_ANI, {"add_sub", BusPayload::AniNumbers{-15}});
    // Just before the landing: at 2.7 seconds the label still reads "0", and 0.2 seconds later it
    // reads "/-15". Changing the fly-in time means changing these two numbers.
    director().advance(2.7);
    EXPECT_EQ(textAt("label_score"), "0") << "the label moves when the fly-in lands";
    director().advance(0.2);
    EXPECT_EQ(textAt("label_score"), "/-15");
    auto po = lastPoAndZaiPo();
    ASSERT_TRUE(po);
    EXPECT_EQ(*po, (BusPayload::AniNumbers{0, -15}));
    EXPECT_EQ(bar->scoreCards()->getCardCount(), 3);

    postEvent(E::EVENT_RESULT_CLOSE);
    EXPECT_EQ(textAt("label_score"), "0");
    EXPECT_EQ(bar->scoreCards()->getCardCount(), 0);
    // Puts a score on the bar first, so the stand-up has something to reset.
    postEvent(E::E_EVENT_GAME_SCORE_CHANGE, {20});
    postEvent(E::E_EVENT_MATCH_STANDUP);
    EXPECT_EQ(textAt("label_score"), "0") << "the stand-up sets 0 as well";
}

// A restored score is shown and starts the tense music, but asks for no threshold sound, since
// nothing was crossed just now. The later change of 40 is added to the restored 85, and the
// request carries 85 and 125, so the restored total must be remembered as the starting point.
TEST_F(GameInfoLayerTest, ReconnectWithEightyFivePointsPlaysTheTenseTuneAtOnce)
{
    open();
    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    // Scene and score are set before the event, because the layer reads them while handling it.
    TrelMoor::GameDataProbe::state(store())._winScore = 85;
    posts.clear();
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_EQ(textAt("label_score"), "85");
    EXPECT_TRUE(manager()._isChangeBGM);
    auto music = engine::AudioEngine::instance().currentMusic();
    ASSERT_TRUE(music);
    EXPECT_NE(music->find("bgm2"), std::string::npos);
    EXPECT_FALSE(lastPoAndZaiPo()) << "no threshold sound";
    postEvent(E::E_EVENT_GAME_SCORE_CHANGE, {40});
    auto po = lastPoAndZaiPo();
    ASSERT_TRUE(po);
    EXPECT_EQ(*po, (BusPayload::AniNumbers{85, 125})) << "a later crossing of 120 still asks";
}

TEST_F(GameInfoLayerTest, LevelsAndTheBankerSide)
{
    open();
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(levelsShown(), (std::vector<std::string>{"label_lv11", "label_lv21", "img_myside1", "info_otherside1"}))
        << "no side known: the four normal variants";
    // View 3 is odd and counts as my side, so my two nodes change to their "0" variants and grow,
    // while the other side keeps the normal "1" variants.
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 3;
    postEvent(E::E_EVENT_GAME_MAINVALUE_CHANGE);
    EXPECT_EQ(levelsShown(), (std::vector<std::string>{"label_lv10@1.3", "label_lv21", "img_myside0@1.3", "info_otherside1"}));
    // The bank does not continue and the last winner sat on the other side.
    TrelMoor::GameDataProbe::state(store())._bankContinue = false;
    // The neighbouring chair has the other parity; the remainder wraps chair 3 round to 0. The
    // banker's view is still 3, so the result also shows that the winner takes precedence over it.
    const_cast<GameClientState*>(store().tableState())->_lastWinChair = uint16_t((store().myChair() + 1) % 4);
    postEvent(E::E_EVENT_GAME_MAINVALUE_CHANGE);
    EXPECT_EQ(levelsShown(), (std::vector<std::string>{"label_lv11", "label_lv20@1.3", "img_myside1", "info_otherside0@1.3"}));
    // Unknown banker, the caller's view.
    TrelMoor::GameDataProbe::state(store())._bankContinue.reset();
    TrelMoor::GameDataProbe::state(store())._bankerViewId = GameData::INVALID_VIEW;
    TrelMoor::GameDataProbe::state(store())._callCardViewId = 2;
    postEvent(E::E_EVENT_SYSTEM_CALL_CARD, {0, 0x12});
    EXPECT_EQ(levelsShown(), (std::vector<std::string>{"label_lv11", "label_lv20@1.3", "img_myside1", "info_otherside0@1.3"}));
}

TEST_F(GameInfoLayerTest, BadgesOfTournamentsAndFixedLevels)
{
    open({.kind = host::ScoreType::MATCH});
    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_EQ(badge(), "TrelMoor/images/table/match.png");
    EXPECT_EQ(textAt("room_name/index_atlas"), "0") << "stage 255 counts as -1";
    EXPECT_FLOAT_EQ(at("room_name")->getWorldPosition().x, director().getWinSize().width / 2);
    // Stage index 2 is shown as 3, since the stages count from 0.
    const_cast<GameData::MatchTable&>(store().getMatchTb()).stageIndex = 2;
    postEvent(E::E_EVENT_MATCH_STAGE_CHANGE);
    EXPECT_EQ(textAt("room_name/index_atlas"), "3");

    postEvent(E::E_EVENT_MATCH_USER_CNT, int64_t{7});
    EXPECT_TRUE(shown("label_match_cnt"));
    EXPECT_EQ(textAt("label_match_cnt"), "当前正在配桌人数：7");
}

TEST_F(GameInfoLayerTest, FixedLevelBadgeAndBaseScoreCentring)
{
    open();
    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    TrelMoor::GameDataProbe::state(store())._mustFinishStepValue = 8;
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_EQ(badge(), "TrelMoor/images/table/chuji.png");
    EXPECT_TRUE(shown("room_name/lianda_img"));
    // The badge from level 8 is showing at this point, so the empty result proves that it is taken
    // away and not merely left unset.
    TrelMoor::GameDataProbe::state(store())._mustFinishStepValue = 7;
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    EXPECT_EQ(badge(), "") << "a level outside 5, 8, 11 and 14";

    // Outside private tables the base score shows, centred by half the width difference.
    auto difen = at("node_BaseScore/Image_difen");
    auto label = at("node_BaseScore/label_baseScore");
    // A second copy of the layout supplies the designed positions, because the bar has already
    // moved its own nodes.
    auto fresh = engine::LayoutLoader::load(GameInfoLayer::kLayout);
    const float difenX = fresh->findDescendantByPath("node_BaseScore/Image_difen")->getPositionX();
    const float labelX = fresh->findDescendantByPath("node_BaseScore/label_baseScore")->getPositionX();
    // The score is stored before the event, since the label is filled, and its width known, only
    // while the event is handled.
    const_cast<GameClientState*>(store().tableState())->_baseScore = 123456;
    postEvent(E::E_EVENT_GAME_PLAY);
    EXPECT_TRUE(shown("node_BaseScore"));
    EXPECT_EQ(textAt("node_BaseScore/label_baseScore"), "123456");
    // Both nodes move by half the width difference. With widths of 60 and 100, for example, d is
    // -40 and both move 20 to the left. It has to be measured after the new text is set, because
    // the label's width follows its digits.
    const float d = difen->getContentSize().width - label->getContentSize().width;
    EXPECT_FLOAT_EQ(difen->getPositionX(), difenX + d / 2);
    EXPECT_FLOAT_EQ(label->getPositionX(), labelX + d / 2);
    postEvent(E::E_EVENT_HIDE_CARD);
    EXPECT_FALSE(shown("node_BaseScore"));
}

TEST_F(GameInfoLayerTest, PrivateTableBoxInClientMode)
{
    // The box number is in place before the bar opens and reads it.
    host().plazaController().boxId = 246810;
    open({.roomOption = GD::ROOM_OPT_GAMEBOX_TABLE});
    TrelMoor::msg::SceneHead head;
    // The room option alone is not the whole setup: the table's head message also switches on the
    // box mode.
    head.boxMode = true;
    tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
    TrelMoor::GameDataProbe::state(store())._curRound = 2;
    TrelMoor::GameDataProbe::state(store())._boxRound = 4;
    // Posted again because the rounds were changed after open() had already sent this event once.
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    EXPECT_EQ(textAt("box_info/label_roomid"), "246810");
    EXPECT_EQ(textAt("box_info/lable_max_round"), "4");
    postEvent(E::EVENT_GAME_START);
    EXPECT_EQ(textAt("box_info/label_cur_round"), "3") << "the deals played + 1";
    postEvent(E::E_EVENT_HIDE_CARD);
    EXPECT_FALSE(shown("box_info"));
    postEvent(E::E_EVENT_GAME_PLAY);
    EXPECT_TRUE(shown("box_info"));
    EXPECT_FALSE(shown("node_BaseScore")) << "no base score at a private table";
}

// The box's row with the widest codes and counts: each text after the last, all on the bar and
// on the screen.
TEST_F(GameInfoLayerTest, PrivateTableBoxFitsTheBar)
{
    open({.roomOption = GD::ROOM_OPT_GAMEBOX_TABLE});
    TrelMoor::msg::SceneHead head;
    head.boxMode = true;
    tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
    struct Case {
        uint32_t boxId;
        uint16_t played, rounds;
    };
    // The same bar is used for the three cases, going from wide numbers to narrow ones. The
    // positions must therefore be worked out anew each time and not pushed further along from the
    // last layout. The first case is the fullest: 15 deals played show as 16 of 16.
    const std::vector<Case> cases = {{999999, 15, 16}, {100000, 0, 4}, {7, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxId);
        host().plazaController().boxId = c.boxId;
        TrelMoor::GameDataProbe::state(store())._curRound = c.played;
        TrelMoor::GameDataProbe::state(store())._boxRound = c.rounds;
        postEvent(E::EVENT_DATA_INIT_COMPLETE);
        postEvent(E::EVENT_GAME_START);
        postEvent(E::E_EVENT_GAME_PLAY);
        ASSERT_TRUE(shown("box_info"));
        EXPECT_EQ(textAt("box_info/label_roomid"), std::to_string(c.boxId));
        EXPECT_EQ(textAt("box_info/label_cur_round"), std::to_string(c.played + 1));
        const engine::Rect screen(0, 0, 1364, 768);
        const engine::Rect strip = at("Image_bg")->getWorldBoundingBox();
        // Starts at the left edge of the strip, so the first text is checked against the strip and
        // each later one against the text before it.
        float lastRight = strip.minX();
        // The names must stay in their order from left to right, because the overlap check
        // compares neighbours.
        for (const char* name : {"titile_roomid", "label_roomid", "di", "label_cur_round", "gang", "lable_max_round", "ju"}) {
            // World boxes are used, so the scale and position of the parents are included in the
            // comparison with the strip and the screen.
            const engine::Rect box = at(std::string("box_info/") + name)->getWorldBoundingBox();
            EXPECT_GE(box.minX(), lastRight) << name << " overlaps the text before it";
            EXPECT_LE(box.maxX(), std::min(strip.maxX(), screen.maxX())) << name << " sticks out at the right";
            EXPECT_GE(box.minY(), std::max(strip.minY(), screen.minY())) << name;
            EXPECT_LE(box.maxY(), std::min(strip.maxY(), screen.maxY())) << name;
            lastRight = box.maxX();
        }
    }
}

TEST_F(GameInfoLayerTest, BarLooksAsStored)
{
    open();
    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    TrelMoor::GameDataProbe::state(store())._bankerViewId = 2;
    TrelMoor::GameDataProbe::state(store())._winScore = 45;
    TrelMoor::GameDataProbe::state(store())._winCards = {0x15, 0x2A, 0x3D, 0x4D};
    // The base score is set both in the game data and in the table state, so the two agree in the
    // picture.
    TrelMoor::GameDataProbe::state(store())._baseScore = 500;
    const_cast<GameClientState*>(store().tableState())->_baseScore = 500;
    postEvent(E::EVENT_FRAME_INIT_COMPLETE);
    postEvent(E::E_EVENT_GAME_PLAY);
    // Lets short movements settle before the picture is taken.
    director().advance(0.2);
    const engine::Image picture = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/info_bar.png", 6,
                                       picture.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
