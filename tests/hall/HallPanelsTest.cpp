/*
 * Checks three moving parts of the hall's top area: the two-phase panel change, the head panel
 * with lag display, nickname and face, and the scroller for broadcast messages. Tests put a layer
 * into the fixture's scene, change the fake host or send an event through the hall's event
 * manager, and let time pass with step(). Layers react to events and polls, so a changed host
 * field shows up after one of these and not by itself. Scroller checks sit just before and just
 * after a computed moment to pin the timing.
 */
#include "ClientLogicFixture.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/config/ServiceString.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/HallShell.h"
#include "hall/ui/HeadInfoLayer.h"
#include "hall/ui/TrumpetLayer.h"
#include "host/HostEnums.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaSession.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

using Panels = testing::ClientLogicFixture;

// Gives null when the name is missing or belongs to another kind of node. The checks that use the
// result directly count on the name being in the layout.
std::shared_ptr<engine::Text> textOf(engine::Node& root, std::string_view name)
{
    return std::dynamic_pointer_cast<engine::Text>(root.findDescendantByName(name));
}

// --- page transitions ---

TEST_F(Panels, APageTransitionWithNothingToMoveStillSwapsAfterOnePhase)
{
    auto on = engine::Node::create();
    scene->addChild(on);
    auto shown = engine::Node::create();
    shown->setVisible(false);
    auto hidden = engine::Node::create();
    on->addChild(shown);
    on->addChild(hidden);
    bool done = false;
    // No panel is given to slide, yet both phases still take their time; the swap and the callback
    // must not hang on a movement being there.
    HallShell::runPanelTransition(*on, HallShell::Panels{}, {shown}, {hidden}, nullptr, nullptr, [&] { done = true; });
    // The checks fall at 0.5, 1.5 and 2.5 phases. The swap comes at the end of the first phase and
    // the callback at the end of the second, so the middle check sees new visibility with done
    // still false.
    step(HallShell::kPhaseSeconds / 2);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(hidden->isVisible());
    step(HallShell::kPhaseSeconds);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(done);
    step(HallShell::kPhaseSeconds);
    EXPECT_TRUE(done);
}

// --- head panel ---

TEST_F(Panels, LagLevelsIconsAndTheFiveSecondPoll)
{
    struct Case {
        int lag;
        int status;
        const char* icon;
        engine::Color3B colour;
        const char* text;
    };
    // The values sit on both sides of the limits: up to 200 ms is green, 201 to 300 yellow, above
    // that red, and 0 has a grey look of its own. The network status picks the picture's family, 1
    // for wifi and 2 for mobile, without changing the colour.
    const Case cases[] = {
        {0, 1, "images/NetworkLag/wifi_4.png", {127, 127, 127}, "0ms"},
        {57, 1, "images/NetworkLag/wifi_1.png", {87, 252, 42}, "57ms"},
        {150, 2, "images/NetworkLag/mobile_1.png", {87, 252, 42}, "150ms"},
        {200, 1, "images/NetworkLag/wifi_1.png", {87, 252, 42}, "200ms"},
        {201, 1, "images/NetworkLag/wifi_2.png", {255, 248, 36}, "201ms"},
        {300, 1, "images/NetworkLag/wifi_2.png", {255, 248, 36}, "300ms"},
        {301, 2, "images/NetworkLag/mobile_3.png", {251, 3, 15}, "301ms"},
    };
    auto head = HeadInfoLayer::create();
    scene->addChild(head);
    auto wifi = std::dynamic_pointer_cast<engine::ImageView>(head->findDescendantByName("wifi_img"));
    auto lag = textOf(*head, "networklag_text");
    ASSERT_TRUE(wifi && lag);
    for (const Case& c : cases) {
        host().plazaSession().networkLag = c.lag;
        host().appDelegate().netWorkStatus = c.status;
        // The layer reads the host when its timer fires, so a whole poll interval has to pass
        // before the new lag can be seen.
        step(HeadInfoLayer::kLagPollSeconds);
        EXPECT_EQ(wifi->getRenderFile().name(), c.icon) << c.lag;
        EXPECT_EQ(lag->getTextColor().rgb(), c.colour) << c.lag;
        EXPECT_EQ(lag->getString(), c.text);
    }
    host().plazaSession().networkLag = 42;
    // 4.9 seconds after the last poll the old text must still stand; another 0.2 goes past the
    // five-second mark.
    step(4.9);
    EXPECT_EQ(lag->getString(), "301ms") << "not before five seconds";
    step(0.2);
    EXPECT_EQ(lag->getString(), "42ms");
}

TEST_F(Panels, FaceIsDrawnOnlyForThePlayersOwnCustomFaceAndUpdatesTakeBothFields)
{
    auto& me = host().myself();
    me.nickname = "Ann";
    me.customFace = "abc";
    auto head = HeadInfoLayer::create();
    scene->addChild(head);
    auto face = std::dynamic_pointer_cast<engine::Sprite>(head->findDescendantByName("head_sprite"));
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->isVisible());
    // Ann is already set in the host, but the label stays empty until a user update arrives.
    EXPECT_EQ(textOf(*head, "nickname_text")->getString(), "");

    // The event names the face that was downloaded, and a face that is not the player's own has to
    // be ignored.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, std::string("someone-else"));
    EXPECT_FALSE(face->isVisible());
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, std::string("abc"));
    EXPECT_TRUE(face->isVisible());
    // The drawn face takes the exact place of the placeholder picture, which is hidden in return.
    EXPECT_EQ(face->getPosition(), head->findDescendantByName("head_img")->getPosition());
    EXPECT_FALSE(head->findDescendantByName("head_img")->isVisible());
    EXPECT_EQ(face->getContentSize(), (engine::Size{96, 96})) << "the mask's size";

    me.nickname = "Bea";
    me.customFace = "";
    me.faceId = 3;
    // With the custom face emptied, the face now has to come from faceId. The texture is
    // remembered so that a redraw can be told from the old picture.
    const auto before = face->getTexture();
    // Two fields in one update: a handler that stopped at the first match would leave either the
    // name or the face out of date.
    me.updatedFields = {host::UpdateDefine::USER_FIELD_NICKNAME, host::UpdateDefine::USER_FIELD_FACE_ID};
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(textOf(*head, "nickname_text")->getString(), "Bea");
    EXPECT_NE(face->getTexture(), before) << "the face was drawn again";
}

TEST_F(Panels, TappingTheFaceOpensTheUserCentre)
{
    auto head = HeadInfoLayer::create();
    head->setPosition(100, 600);
    scene->addChild(head);
    tap(centreOf(*head->findDescendantByName("head_btn")));
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.UserInfoLayer", "showWithUserCenter"}));
}

// --- broadcast scroller ---

class Scroller : public testing::ClientLogicFixture {
protected:
    std::shared_ptr<TrumpetLayer> place()
    {
        auto trumpet = TrumpetLayer::create();
        scene->addChild(trumpet);
        return trumpet;
    }
    // By default sends a message that is not of the system kind and carries the scroller flag, so
    // a test names just the argument it is about.
    static void send(const std::string& text, int kind = host::GameDefine::MSG_TYPE_SYSTEM + 1,
                     int flags = host::GameDefine::MSG_FLAG_SHOW_SCROLLER)
    {
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, kind, flags, text);
    }
    // The message sprites now in the strip, oldest first. The result is a copy, so it shows the
    // strip at the moment of the call and must be fetched again after a step.
    static std::vector<std::shared_ptr<engine::Node>> sprites(TrumpetLayer& t) { return t.strip()->getChildren(); }
    // Expects the label to be the sprite's first child; a sprite without children must not be
    // passed.
    static std::string shownText(const engine::Node& sprite)
    {
        auto label = std::dynamic_pointer_cast<engine::RichText>(sprite.getChildren().front());
        return label ? label->getPlainText() : "";
    }
};

TEST_F(Scroller, OnlyFlaggedMessagesArePlayedAndLogged)
{
    auto trumpet = place();
    ASSERT_TRUE(trumpet->strip());
    EXPECT_TRUE(sprites(*trumpet).empty()) << "the template is taken out of the strip";
    send("no flag", 1, 1);
    EXPECT_FALSE(trumpet->isPlaying());
    EXPECT_TRUE(theHallDataMgr().plazaMessageLog.empty());
    // A second bit is set next to the flag to show that the flag is tested as a bit and not
    // compared with the whole value.
    send("flagged", 1, host::GameDefine::MSG_FLAG_SHOW_SCROLLER | 1);
    EXPECT_TRUE(trumpet->isPlaying());
    ASSERT_EQ(theHallDataMgr().plazaMessageLog.size(), 1u);
    EXPECT_EQ(theHallDataMgr().plazaMessageLog[0].context, "flagged");
    EXPECT_EQ(theHallDataMgr().plazaMessageLog[0].msgType, 1);
}

TEST_F(Scroller, TwoMessagesPlayInOrderWithTheirTimings)
{
    auto trumpet = place();
    send("first");
    send("second");
    ASSERT_EQ(sprites(*trumpet).size(), 1u);
    auto first = sprites(*trumpet)[0];
    // The shown text gets one space in front and two behind, here and in the other tests.
    EXPECT_EQ(shownText(*first), " first  ");
    // A message starts 25 points below its resting place, so the resting place can be worked out
    // before the rise begins.
    const engine::Vec2 rest = first->getPosition() + engine::Vec2{0, 25};
    EXPECT_FLOAT_EQ(first->getPositionY(), 0) << "rises from the strip's bottom edge";
    step(0.6);
    EXPECT_FLOAT_EQ(first->getPositionY(), rest.y);
    // Together with the rise this makes 2.1 seconds, the end of the rest, and the text must not
    // have moved sideways yet.
    step(1.5);
    EXPECT_FLOAT_EQ(first->getPositionX(), rest.x) << "still resting";
    const auto label = first->getChildren().front()->getBoundingBox();
    // To leave the strip on the left, the label's right edge has to travel from its resting place
    // to 0. With rest.x 50 and a right edge at 150 that is 200 points, or 2 seconds at 100 points
    // a second.
    const double scroll = (rest.x + label.maxX()) / TrumpetLayer::kScrollSpeed;
    // Stops a hundredth of a second early and then goes a hundredth past, so the second message
    // has to start at the computed moment.
    step(scroll - 0.01);
    EXPECT_EQ(sprites(*trumpet).size(), 1u);
    step(0.02);
    ASSERT_EQ(sprites(*trumpet).size(), 2u);
    EXPECT_EQ(shownText(*sprites(*trumpet)[1]), " second  ");
    step(0.6);
    EXPECT_GT(first->getPositionY(), trumpet->strip()->getContentSize().height) << "pushed out over the top";
    // The second message needs its own rest and scroll; the extra second covers its way out. After
    // that the strip must be empty, while the log keeps both messages.
    step(1.5 + scroll + 1);
    EXPECT_FALSE(trumpet->isPlaying());
    EXPECT_TRUE(sprites(*trumpet).empty());
    EXPECT_EQ(theHallDataMgr().plazaMessageLog.size(), 2u);
}

TEST_F(Scroller, ALabelAtZeroRestingAtZeroScrollsOutInItsWidthOverAHundredSeconds)
{
    // Moves the resting place to x = 0 with a left anchor, so the way out is the label's own
    // width. The values are set after the base loadUI, which would otherwise overwrite them.
    struct Wide : TrumpetLayer {
        using TrumpetLayer::TrumpetLayer;
        void loadUI() override
        {
            TrumpetLayer::loadUI();
            _trumpetData.spritePosition = {0, 25};
            _trumpetData.spriteAnchorPoint = {0, 0.5f};
            // Finding the template shows that the base has already loaded the layout when the
            // derived part runs.
            loadedExtra = _rootNode->findDescendantByName("trumpet_sprite") != nullptr;
        }
        bool loadedExtra = false;
    };
    auto trumpet = TrumpetLayer::create<Wide>();
    EXPECT_TRUE(trumpet->loadedExtra) << "the derived loadUI ran after the base";
    scene->addChild(trumpet);
    std::string text(34, 'x'); // about 400 points of text

    send(text);
    auto sprite = sprites(*trumpet)[0];
    const float width = sprite->getChildren().front()->getBoundingBox().size.width;
    ASSERT_NEAR(width, 400, 30);
    // Rise 0.6, rest 1.5 and the width at 100 points a second: a label 400 wide is done after 6.1
    // seconds. The check at 6.08 still finds it, and the one at 6.13 finds playing ended.
    step(0.6 + 1.5 + width / 100 - 0.02);
    EXPECT_EQ(sprites(*trumpet).size(), 1u);
    EXPECT_TRUE(trumpet->isPlaying());
    step(0.05);
    EXPECT_FALSE(trumpet->isPlaying());
}

TEST_F(Scroller, APlayersMarkupIsShownLiterallyASystemNoticesIsNot)
{
    auto trumpet = place();
    send("<font color='#FF0000'>red</font> & 'q' \"d\"", host::GameDefine::MSG_TYPE_SYSTEM + 1);
    EXPECT_EQ(shownText(*sprites(*trumpet)[0]), " <font color='#FF0000'>red</font> & 'q' \"d\"  ");
    EXPECT_EQ(theHallDataMgr().plazaMessageLog[0].context, "<font color='#FF0000'>red</font> & 'q' \"d\"")
        << "the log keeps the text as it came";
    // Not sent through the strip: templateText is asked directly and must hand a system notice
    // back unchanged, where a player's text is made to show its tags.
    const TrumpetLayer::Record notice{"<font color='#FF0000'>red</font>", host::GameDefine::MSG_TYPE_SYSTEM};
    EXPECT_EQ(TrumpetLayer::templateText(notice), notice.context) << "a system notice's markup takes effect";
}

TEST_F(Scroller, ATapOpensTheLogAndPlayingGoesOn)
{
    auto trumpet = place();
    trumpet->setPosition(200, 600);
    send("hello");
    // Taps in the middle of the rise, so opening the log is tested while a message is moving.
    step(0.3);
    tap(centreOf(*trumpet->strip()));
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.PlazaMeaasgeLayer"}));
    EXPECT_TRUE(trumpet->isPlaying());
}

} // namespace
} // namespace hall
