// The trump-calling panel: which buttons a hand and the standing call enable, what each press
// sends through the real client, and the opening tip.
#include "CardTableFixture.h"
#include "TablePicture.h"
#include "support/GameDataProbe.h"

#include "cardgame/models/utility.h"
#include "cardgame/views/GameManager.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;

// Cases share three helpers: table() brings the client to a given hand, call and scene, open() has
// the card table build the panel, and buttons() turns the panel's state into a short string to
// compare.
class JiaoZhuUITest : public CardTableFixture {
protected:
    // A deal at level 2 on chair 0 with a call standing (none when `caller` is negative), in `scene`.
    void table(int scene, Bytes dealt, int16_t caller = -1, Bytes called = {}, uint8_t packs = 2)
    {
        // The steps follow a real deal: open the table, start at level 2, deal, then call. The
        // scene under test is set after the call, so the call itself is handled while the dealing
        // scene still stands.
        TrelMoor::msg::Scene free;
        free.packCount = packs;
        openCardTable(0, free);
        gameStart(2);
        // The size is taken before the hand is moved into deal(), because the vector's content is
        // gone afterwards.
        const size_t n = dealt.size();
        deal(std::move(dealt));
        // Cards come 0.4 seconds apart, with one interval to spare and a little more against
        // rounding: five cards step 0.4 * 6 + 0.01 = 2.41 seconds.
        director().step(0.4 * double(n + 1) + 0.01); // the whole hand dealt
        // Chair 0 is a valid caller, the player himself, so "no call" needs a negative value.
        if (caller >= 0)
            call(caller, called);
        client().SetGameScene(scene);
        // The panel the dealing opened, and the flags it left, go: each case makes its own.
        layer->showJiaoZhuUI(false);
        manager().resetJiaoZhuState();
        // Events posted during the setup are dropped, so countPosts later counts just what the
        // press causes.
        posts.clear();
    }

    JiaoZhuUI& open(bool dealing = false)
    {
        layer->showHandCards(false);
        // The panel is made by the card table and not by the test, so the table keeps hold of it
        // and can remove it after a give-up or a cancel.
        layer->showJiaoZhuUI(true, dealing);
        EXPECT_TRUE(panel());
        return *panel();
    }

    // Button k: 'x' enabled, '-' disabled, '.' hidden; index 0 cancel, 1-6 colours, 7 give up.
    static std::string buttons(const JiaoZhuUI& p)
    {
        std::string s;
        for (int k = 0; k < JiaoZhuUI::kButtons; ++k) {
            // A hidden button reads as '.' whether it is enabled or not.
            if (!p.isButtonShown(k))
                s += '.';
            else
                s += p.isButtonEnabled(k) ? 'x' : '-';
            // A button is a face with a separate touch area. Every reading of the string also
            // checks that the two agree, since a face that looks disabled over a live touch area
            // would still react.
            EXPECT_EQ(p.touchArea(k)->isEnabled(), p.isButtonEnabled(k)) << "touch area " << k;
            EXPECT_EQ(p.touchArea(k)->isVisible(), p.isButtonShown(k)) << "touch area " << k;
        }
        return s;
    }

    std::string text(const JiaoZhuUI& p, const char* name)
    {
        // A label that is missing or of another type gives "?", which no card count can equal.
        if (auto t = dynamic_cast<engine::Text*>(p.widget(name)))
            return t->getString();
        return "?";
    }
};

TEST_F(JiaoZhuUITest, FreshUIEnablesWhatTheHandCanCallOverTheStandingCall)
{
    struct Case {
        const char* name;
        int scene;
        Bytes hand;
        int16_t caller; // -1: no call
        Bytes called;
        // Changes the manager's flags after the reset and before the panel opens, because the
        // panel takes them into account when it is built.
        std::function<void(GameManager&)> flags;
        std::string shown; // cancel, diamonds, clubs, hearts, spades, small jokers, big jokers, give up
    };
    const auto none = [](GameManager&) {};
    const int deal = GS::GAME_SCENE_SENDCARDS, over = GS::GAME_SCENE_FANZHU, regrab = GS::GAME_SCENE_CHAODI;
    // Characters stand at their button's index. With 0x12, 0x42 and a pair of 0x33 the result is
    // ".x--x---": diamonds and spades have a level card, while the hearts pair is no level card
    // and enables nothing. Over another's pair, three 0x12 are enough but two 0x22 are not. In the
    // re-grab a pair must also be of a higher suit than the called pair, or else be three cards.
    const std::vector<Case> cases = {
        {"no call: every suit with a level card", deal, {0x12, 0x22, 0x32, 0x42, 0x13}, -1, {}, none, ".xxxx---"},
        {"no call: only the suits held", deal, {0x12, 0x42, 0x33, 0x33}, -1, {}, none, ".x--x---"},
        {"another's two-card call needs three", over, {0x12, 0x12, 0x12, 0x22, 0x22}, 1, {0x32, 0x32}, none,
         ".x-----x"},
        {"the player's own call strengthened", over, {0x42, 0x42, 0x12}, 0, {0x42}, none, ".---x--x"},
        {"the player's own call at its strongest", over, {0x42, 0x42, 0x12}, 0, {0x42, 0x42}, none, ".------x"},
        {"big jokers called disable 1-6", over, {0x12, 0x12, 0x12, 0x5E, 0x5E, 0x5E}, 1, {0x5F, 0x5F}, none,
         "x------x"},
        {"two small and two big jokers: only small shown", over, {0x5E, 0x5E, 0x5F, 0x5F}, -1, {}, none, ".----x.x"},
        {"two big jokers", over, {0x5F, 0x5F, 0x13}, -1, {}, none, ".----.xx"},
        {"re-grab: a level pair above the called clubs", regrab, {0x42, 0x42}, 1, {0x22, 0x22}, none, "x---x---"},
        {"re-grab: a level pair below the called clubs", regrab, {0x12, 0x12}, 1, {0x22, 0x22}, none, "x-------"},
        {"re-grab: three below the called clubs", regrab, {0x12, 0x12, 0x12}, 1, {0x22, 0x22}, none, "xx------"},
        {"give-up while dealing is not allowed yet", deal, {0x12}, -1, {}, none, ".x------"},
        {"give-up once dealt", deal, {0x12}, -1, {}, [](GameManager& m) { m._canGiveUp = true; }, ".x-----x"},
        {"no give-up after the player called", deal, {0x12}, -1, {},
         [](GameManager& m) {
             m._canGiveUp = true;
             m._isCallJiaoZhu = true;
         },
         ".x------"},
        {"after a give-up nothing is enabled", over, {0x12, 0x12}, -1, {},
         [](GameManager& m) { m._isGiveUp = true; }, ".-------"},
        {"after a give-up the re-grab still enables", regrab, {0x42, 0x42}, 1, {0x22, 0x22},
         [](GameManager& m) { m._isGiveUp = true; }, "x---x---"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        table(k.scene, k.hand, k.caller, k.called);
        // The flags start from the reset state, so a case's own function is the one thing that
        // sets them.
        manager().resetJiaoZhuState();
        k.flags(manager());
        JiaoZhuUI& p = open();
        // Reading the string first also checks the touch areas of this case.
        EXPECT_EQ(buttons(p), k.shown);
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.widget("img_chaodi")->isVisible(), k.scene == regrab);
        // The call title gives way to the chao-di title in the re-grab, and it is also hidden once
        // big jokers are called. The size test keeps an empty call from being indexed.
        EXPECT_EQ(p.widget("img_callcard")->isVisible(), k.scene != regrab && !(k.called.size() && k.called[0] == 0x5F));
        // Each case gets a new table and client, so a call or flag cannot reach the next one.
        TearDown();
        SetUp();
    }
}

// With three packs a call leaves the trump colour unset (the server's own call message sets it),
// so the standing call's cards say what was called.
TEST_F(JiaoZhuUITest, OnThreePacksTheStandingCallsCardsSayWhatWasCalled)
{
    struct Case {
        const char* name;
        Bytes hand;
        int16_t caller;
        Bytes called;
        std::string shown; // cancel, diamonds, clubs, hearts, spades, small jokers, big jokers, give up
    };
    // The player's own call of two spades can be strengthened with three but not with the same
    // two. Against another's single 0x12, a pair of clubs or of small jokers is enough.
    const std::vector<Case> cases = {
        {"big jokers called disable 1-6", {0x12, 0x12, 0x12, 0x5E, 0x5E}, 1, {0x5F, 0x5F}, "x------x"},
        {"the player's own call strengthened", {0x42, 0x42, 0x42, 0x12}, 0, {0x42, 0x42}, ".---x--x"},
        {"the player's own call at its strongest", {0x42, 0x42, 0x12}, 0, {0x42, 0x42}, ".------x"},
        {"another's single diamonds call", {0x22, 0x22, 0x5E, 0x5E}, 1, {0x12}, ".-x--x.x"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        table(GS::GAME_SCENE_FANZHU, k.hand, k.caller, k.called, 3);
        // This is the condition the test rests on. If the colour were set, the panel could read it
        // from there, and the cases would prove nothing about the cards of the call.
        ASSERT_EQ(client().logic().GetMainColor(), 0) << "the call set no trump colour";
        EXPECT_EQ(buttons(open()), k.shown);
        TearDown();
        SetUp();
    }
}

TEST_F(JiaoZhuUITest, CountLabelsShowTheSuitsWithoutLevelCards)
{
    // The level cards 0x12, 0x22 and 0x42 are left out of the counts: diamonds keep 0x13 and 0x14,
    // clubs nothing, hearts 0x33, spades 0x41 and 0x43. The joker 0x5E belongs to no suit count.
    table(GS::GAME_SCENE_SENDCARDS, {0x12, 0x13, 0x14, 0x22, 0x33, 0x41, 0x42, 0x43, 0x5E});
    JiaoZhuUI& p = open();
    EXPECT_EQ(text(p, "label_fang"), "2");
    EXPECT_EQ(text(p, "label_mei"), "0");
    EXPECT_EQ(text(p, "label_hong"), "1");
    EXPECT_EQ(text(p, "label_hei"), "2");
}

TEST_F(JiaoZhuUITest, TheHandChangeEventRefreshesThePanel)
{
    table(GS::GAME_SCENE_SENDCARDS, {0x12, 0x22});
    JiaoZhuUI& p = open();
    // The event's own cards decide, not the dealt hand: with 0x32 alone the hearts button comes
    // on, and diamonds and clubs, which the dealt hand allowed, go off.
    postEvent(E::E_EVENT_CALLCARD_CHANGE, Bytes{0x32});
    EXPECT_EQ(buttons(p), ".--x----");
}

TEST_F(JiaoZhuUITest, PressesSendByScene)
{
    struct Case {
        const char* name;
        int scene;
        bool chaoDiTable;
        int press; // button index
        // Zero can mark "nothing sent" because no row expects a request with that number.
        uint16_t sub; // 0: nothing sent
        Bytes body;
        bool givenUp;
        bool stays; // a give-up has the card table remove the panel
    };
    // The bodies start with a two-byte count, low byte first. A call then gives positions in the
    // hand: {2, 0, 3, 4} is two cards at places 3 and 4, the two 0x42. A re-grab gives the card
    // values instead: {2, 0, 0x42, 0x42}. Giving up and passing send a count of zero.
    const std::vector<Case> cases = {
        {"diamonds while dealing", GS::GAME_SCENE_SENDCARDS, false, 1, GameOpcode::SUB_C_CALL_CARD, {1, 0, 0}, false, true},
        {"spades over-calling", GS::GAME_SCENE_FANZHU, false, 4, GameOpcode::SUB_C_CALL_CARD, {2, 0, 3, 4}, false, true},
        {"spades re-grabbing", GS::GAME_SCENE_CHAODI, true, 4, GameOpcode::SUB_C_CHAODI, {2, 0, 0x42, 0x42}, false, true},
        {"re-grab press without chao di", GS::GAME_SCENE_CHAODI, false, 4, 0, {}, false, true},
        {"call press in play", GS::GAME_SCENE_PLAY, false, 1, 0, {}, false, true},
        {"give up while dealing", GS::GAME_SCENE_SENDCARDS, false, 7, GameOpcode::SUB_C_CALL_CARD, {0, 0}, true, false},
        {"give up over-calling", GS::GAME_SCENE_FANZHU, false, 7, GameOpcode::SUB_C_CALL_CARD, {0, 0}, true, false},
        {"give up in the re-grab", GS::GAME_SCENE_CHAODI, true, 7, 0, {}, false, true},
        {"cancel in the re-grab passes", GS::GAME_SCENE_CHAODI, true, 0, GameOpcode::SUB_C_CHAODI, {0, 0}, false, true},
        {"cancel elsewhere closes", GS::GAME_SCENE_FANZHU, false, 0, 0, {}, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Bytes dealt = {0x12, 0x22, 0x32, 0x42, 0x42};
        // While dealing no call stands. In the other scenes chair 1 has called one club, which the
        // player's two spades can beat.
        if (k.scene == GS::GAME_SCENE_SENDCARDS)
            table(k.scene, dealt);
        else
            table(k.scene, dealt, 1, {0x22});
        // Set after table(), so that opening the table and starting the deal cannot overwrite it.
        TrelMoor::GameDataProbe::state(store())._isChaoDiMode = k.chaoDiTable;
        JiaoZhuUI& p = open();
        // Setting up the table may already have sent requests, so the press is measured against
        // the count at this point.
        const size_t before = requestCount();
        engine::AudioEngine::instance().clearLog();
        // Every press goes to the touch area, whatever the face shows.
        p.touchArea(k.press)->setEnabled(true);
        p.touchArea(k.press)->setVisible(true);
        tap(*p.touchArea(k.press));
        if (k.sub) {
            // This stops the case if nothing was sent, since lastRequest() would then speak of an
            // earlier request or of none.
            ASSERT_EQ(requestCount(), before + 1);
            EXPECT_EQ(lastRequest(), std::make_pair(k.sub, k.body));
        } else {
            EXPECT_EQ(requestCount(), before);
        }
        EXPECT_EQ(manager()._isGiveUp, k.givenUp);
        // The event goes out exactly once for a give-up that counts. The give-up button in the
        // re-grab posts nothing and sets no flag.
        EXPECT_EQ(countPosts(E::E_EVENT_BU_JIAOZHU), k.givenUp ? 1u : 0u);
        // Any press on 1 to 6 sets this flag, even in the two rows where the scene lets nothing be
        // sent. The click sound follows the same rule.
        EXPECT_EQ(manager()._isCallJiaoZhu, k.press >= 1 && k.press <= 6);
        if (k.press >= 1 && k.press <= 6) {
            EXPECT_EQ(effectsPlayed("TrelMoor/sound/effect/click.mp3"), 1);
        }
        // A give-up or a cancel outside the re-grab makes the panel go; after a call it stays
        // open.
        EXPECT_EQ(panel() != nullptr, k.stays);
        TearDown();
        SetUp();
    }
}

TEST_F(JiaoZhuUITest, TheOpeningTip)
{
    struct Case {
        const char* name;
        bool dealing;
        // An empty value means the game data does not know whether the bank was kept. The panel
        // then shows the same picture as for a new bank.
        std::optional<bool> bankKept;
        bool tip;
        const char* image;
    };
    const std::vector<Case> cases = {
        {"dealing, the bank kept", true, true, true, JiaoZhuUI::kBankContinueTip},
        {"dealing, a new bank", true, false, true, JiaoZhuUI::kBankChangeTip},
        {"dealing, nothing known", true, std::nullopt, true, JiaoZhuUI::kBankChangeTip},
        {"over-calling", false, true, false, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        table(GS::GAME_SCENE_SENDCARDS, {0x15});
        // The value has to be in place before open(), because the panel picks its picture while
        // opening.
        TrelMoor::GameDataProbe::state(store())._bankContinue = k.bankKept;
        JiaoZhuUI& p = open(k.dealing);
        auto image = dynamic_cast<engine::ImageView*>(p.widget("bankcontinueImg"));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->isVisible(), k.tip);
        // The tip and the waiting image share one role, so exactly one of them is visible.
        EXPECT_EQ(p.widget("bankcontinue_wait")->isVisible(), !k.tip);
        if (k.tip) {
            EXPECT_EQ(image->getRenderFile().name(), k.image);
            auto level = dynamic_cast<engine::TextAtlas*>(p.widget("level_num"));
            ASSERT_TRUE(level);
            // The expected text comes from the same helper and continue mode as the game uses, so
            // the test does not fix how a level is written.
            EXPECT_EQ(level->getString(), utility::makeLevelStr(2, store().isContinueMode()));
        }
        // The last card dealt, or a call, turns it into the waiting image.
        postEvent(k.dealing ? E::E_EVENT_CAN_GIVEUP : E::E_EVENT_HAVEN_CALLCARD);
        EXPECT_FALSE(image->isVisible());
        EXPECT_TRUE(p.widget("bankcontinue_wait")->isVisible());
        EXPECT_EQ(manager()._canGiveUp, k.dealing);
        TearDown();
        SetUp();
    }
}

TEST_F(JiaoZhuUITest, GiveUpIsDisabledUntilTheFirstRefresh)
{
    table(GS::GAME_SCENE_FANZHU, {0x12});
    // The panel is created directly and not through the card table, because the table's way of
    // opening would already have refreshed it.
    auto p = JiaoZhuUI::create(false, loader.require<GameData>(ModuleName::GameData), 
                               loader.require<GameManager>(ModuleName::GameManager));
    // Face and touch area must both start disabled, or a press before the first refresh could give
    // up the call.
    EXPECT_FALSE(p->isButtonEnabled(JiaoZhuUI::kGiveUp));
    EXPECT_FALSE(p->touchArea(JiaoZhuUI::kGiveUp)->isEnabled());
}

TEST_F(JiaoZhuUITest, EachFaceShowsWhatItCallsAndLooksGreyWhenDisabled)
{
    // Every suit and both jokers are in the hand, so each face has something to show.
    table(GS::GAME_SCENE_FANZHU, {0x12, 0x12, 0x22, 0x32, 0x42, 0x5E, 0x5E, 0x5F, 0x5F});
    auto& p = open();
    director().stepFrames(1);
    // The sign decides how a face is recognised: by red pixels, by dark pixels, or by its written
    // title.
    enum Sign { Red, Black, Title };
    struct Case {
        int k;
        Sign sign;
        const char* title;
    };
    // The masks of the suits looked at so far; each new one is compared with these.
    std::vector<std::vector<bool>> suitShapes;
    for (const Case& c : {Case{1, Red, ""}, Case{2, Black, ""}, Case{3, Red, ""}, Case{4, Black, ""},
                          Case{5, Title, "小王"}, Case{6, Title, "大王"}, Case{7, Title, "不叫"},
                          Case{JiaoZhuUI::kCancel, Title, "不炒"}}) {
        SCOPED_TRACE("button " + std::to_string(c.k));
        auto* face = dynamic_cast<engine::Button*>(p.face(c.k));
        ASSERT_TRUE(face);
        face->setVisible(true); // the cancel button and one joker face are hidden in this scene
        EXPECT_EQ(face->getTitleText(), c.title);
        // The same face is drawn enabled and then disabled, so the limits below compare two
        // pictures of one button.
        const auto on = looksOf(*scene, *face, true);
        const auto off = looksOf(*scene, *face, false);
        EXPECT_GT(on.colouredShare(), 0.5);
        EXPECT_LT(off.colouredShare(), 0.1) << "a disabled face is grey";
        EXPECT_EQ(off.red, 0);
        switch (c.sign) {
        case Red:
            EXPECT_GT(on.red, 400);
            break;
        case Black:
            EXPECT_GT(on.dark, 400);
            EXPECT_EQ(on.red, 0);
            break;
        // For dark and for light pixels the smaller count of the two looks is taken. A title drawn
        // in just one look, say 60 dark pixels enabled and 0 disabled, adds nothing to the sum and
        // fails.
        case Title:
            // The title is drawn in both looks (dark on the call faces, white on the cancel button).
            EXPECT_GT(std::min(on.dark, off.dark) + std::min(on.light, off.light), 40);
            break;
        }
        // Titles were already compared as text, so the check by shape is for the four suits.
        if (c.sign != Title) {
            EXPECT_EQ(off.dark, 0) << "the sign goes grey too";
            // The mask looks for coloured and dark pixels, which a grey face would not give, so
            // the enabled look is set again.
            face->setEnabled(true);
            const auto picture = fullSizePicture(*scene);
            const auto box = face->getWorldBoundingBox();
            // A pixel belongs to the sign if its channels differ by more than 100 or its red is
            // below 90. Red (200, 20, 20) passes by the difference of 180, black (30, 30, 30) by
            // its low red, and a pale (240, 220, 170) by neither.
            std::vector<bool> shape = pixelMask(picture, box, 4, [](engine::Color4B px) {
                return std::max({px.r, px.g, px.b}) - std::min({px.r, px.g, px.b}) > 100 || px.r < 90;
            });
            for (const auto& other : suitShapes)
                EXPECT_NE(shape, other) << "each suit has its own sign";
            // Stored after the comparison, since a mask put in earlier would be compared with
            // itself.
            suitShapes.push_back(std::move(shape));
        }
    }
}

// The titles and the opening tip are words on a plate: light letters over a dark plate, each
// tip its own words, the level a gold digit, and no title lying on another or on the faces.
TEST_F(JiaoZhuUITest, TheTitlesAndTheOpeningTipsCarryTheirWordsAndLieClearOfEachOther)
{
    struct Case {
        const char* name;
        int scene;
        bool dealing;
        std::optional<bool> bankKept;
        std::vector<const char*> shown;
    };
    const std::vector<Case> cases = {
        {"over-calling", GS::GAME_SCENE_FANZHU, false, std::nullopt, {"img_callcard", "bankcontinue_wait"}},
        {"re-grabbing", GS::GAME_SCENE_CHAODI, false, std::nullopt, {"img_chaodi", "bankcontinue_wait"}},
        {"dealing, the bank kept", GS::GAME_SCENE_SENDCARDS, true, true, {"img_callcard", "bankcontinueImg"}},
        {"dealing, a new bank", GS::GAME_SCENE_SENDCARDS, true, false, {"img_callcard", "bankcontinueImg"}},
    };
    // Collects the words of the opening tips across the cases. It lives outside the loop because
    // the table is rebuilt for each case.
    std::vector<std::vector<bool>> tips;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        table(k.scene, {0x12, 0x22, 0x35});
        TrelMoor::GameDataProbe::state(store())._bankContinue = k.bankKept;
        JiaoZhuUI& p = open(k.dealing);
        director().stepFrames(1);
        // The list starts with the image behind the faces and grows by each title checked, so a
        // new title is tested against the faces and against those before it.
        std::vector<engine::Node*> boxes{p.widget("Image_1")};
        for (const char* name : k.shown) {
            SCOPED_TRACE(name);
            auto* image = p.widget(name);
            // Both conditions matter: a hidden widget still has a box, and measuring it would say
            // nothing about what the player sees.
            ASSERT_TRUE(image && image->isVisible());
            // The plate is dark, so light pixels stand for the letters. An empty plate would stay
            // below the limit.
            EXPECT_GT(countPixels(fullSizePicture(*scene), image->getWorldBoundingBox()).light, 60) << "its words are drawn";
            for (auto* other : boxes)
                EXPECT_FALSE(overlaps(image->getWorldBoundingBox(), other->getWorldBoundingBox())) << other->getName();
            boxes.push_back(image);
        }
        if (k.dealing) {
            auto* level = p.widget("level_num");
            ASSERT_TRUE(level);
            EXPECT_GT(countPixels(fullSizePicture(*scene), level->getWorldBoundingBox(), 2).coloured, 30) << "the level digit";
            // Just the light pixels are kept, so two tips on the same plate differ by their words
            // alone.
            auto tip = lightMask(fullSizePicture(*scene), p.widget("bankcontinueImg")->getWorldBoundingBox(), 4);
            for (const auto& other : tips)
                EXPECT_NE(tip, other) << "each opening tip has its own words";
            tips.push_back(std::move(tip));
        }
        TearDown();
        SetUp();
    }
}

TEST_F(JiaoZhuUITest, TheOverCallPanelLooksAsStored)
{
    // Chair 1 has called two spades. The hand mixes three level diamonds with single level cards
    // and a joker pair, so enabled and grey faces appear in one picture.
    table(GS::GAME_SCENE_FANZHU, {0x12, 0x12, 0x12, 0x22, 0x32, 0x5E, 0x5E, 0x41}, 1, {0x42, 0x42});
    open();
    // The frames let the newly opened panel be laid out and drawn before the picture is taken.
    director().stepFrames(2);
    expectTableLooksLike("card_table_calling.png");
}

} // namespace
} // namespace TrelMoor::testing
