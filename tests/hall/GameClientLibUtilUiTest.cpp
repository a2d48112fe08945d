/*
 * Checks the helpers that act on live nodes: aligning items, copying layout settings, the back
 * key, the waiting layer, changing rooms, plugin and offer dialogs, and masked sprites. The
 * fixture supplies a director with a running scene. Tests that need the game's host create a
 * host::Host locally; it is found without being passed in, and it counts the calls it gets. The
 * sprite tests write small PNG files to a temporary directory and then read the finished texture's
 * pixels.
 */
#include "hall/mgrs/GameClientLibUtil.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/ui/ScrollView.h"
#include "engine/nodes/Scene.h"
#include "host/fake/Host.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/RoomInfo.h"
#include "host/WaitingLayer.h"
#include "support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace hall {
namespace {

class GameClientLibUtilUiTest : public testsupport::DirectorFixture {};

// The children get no size of their own, because the alignment measures the separate model node
// instead.
std::shared_ptr<engine::ScrollView> viewWithItems(int count)
{
    auto view = engine::ScrollView::create();
    view->setContentSize({400, 300});
    for (int i = 0; i < count; ++i)
        view->addChild(engine::Node::create());
    return view;
}

TEST_F(GameClientLibUtilUiTest, AlignsRowsTopDown)
{
    auto view = viewWithItems(5);
    auto model = engine::Node::create();
    model->setContentSize({100, 110});
    // Three items go in a row. The gap of 10 is added to the model's height of 110 to give the row
    // step of 120, and the final 1 scales the inner height.
    GameClientLibUtil::alignItemsWithAverage(*view, *model, "Horizontally", 3, 10.0f, 1.0f);
    // s = (400 - 300) / 3; inner height = max(300, 120 * 2) * 1 = 300; y starts at 305
    const float s = 100.0f / 3;
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 300);
    const auto& c = view->getChildren();
    EXPECT_FLOAT_EQ(c[0]->getPositionX(), s / 3);
    EXPECT_FLOAT_EQ(c[0]->getPositionY(), 305 - 120);
    // The next column is one spacing and one model width further on: 11.1 + 33.3 + 100 = 144.4.
    EXPECT_FLOAT_EQ(c[1]->getPositionX(), s / 3 + s + 100);
    // Item 3 is the first of the second row, so it returns to the first x and sits one more row
    // step down, at 65.
    EXPECT_FLOAT_EQ(c[3]->getPositionX(), s / 3);
    EXPECT_FLOAT_EQ(c[3]->getPositionY(), 305 - 240);
}

TEST_F(GameClientLibUtilUiTest, AlignsColumnsLeftToRightWithDefaults)
{
    auto view = viewWithItems(3);
    auto model = engine::Node::create();
    model->setContentSize({220, 110});
    // Gap and factor are left at their defaults. Three items at two per column need two columns of
    // 220 + 20 each.
    GameClientLibUtil::alignItemsWithAverage(*view, *model, "Vertically", 2);
    // s = (300 - 220) / 2 = 40; g = 20; inner width = max(400, 240 * 2) = 480
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().width, 480);
    const auto& c = view->getChildren();
    EXPECT_FLOAT_EQ(c[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(c[0]->getPositionY(), 20);
    // The step down the column is the spacing plus the model's height: 40 + 110 = 150.
    EXPECT_FLOAT_EQ(c[1]->getPositionY(), 20 + 150);
    EXPECT_FLOAT_EQ(c[2]->getPositionX(), 240);
}

TEST_F(GameClientLibUtilUiTest, UnknownDirectionOrZeroPerLineDoesNothing)
{
    auto view = viewWithItems(2);
    // An unusual position serves as a marker: it survives only if neither call moves the item.
    view->getChildren()[0]->setPosition(7, 7);
    auto model = engine::Node::create();
    GameClientLibUtil::alignItemsWithAverage(*view, *model, "Diagonally", 2);
    // Zero per line has to be turned away early, since the spacing is divided by it.
    GameClientLibUtil::alignItemsWithAverage(*view, *model, "Vertically", 0);
    EXPECT_FLOAT_EQ(view->getChildren()[0]->getPositionX(), 7);
}

TEST_F(GameClientLibUtilUiTest, CopiesLayoutSettingsAndCascades)
{
    auto source = engine::Node::create();
    auto target = engine::Node::create();
    // Only the source is given a layout component. The target starts without one, so the copy has
    // to attach it before the settings can be carried over.
    auto& from = engine::LayoutComponent::bind(*source);
    from.setLeftMargin(12);
    from.setPositionPercentXEnabled(true);
    from.setPositionPercentX(0.25f);
    from.setPercentHeightEnabled(true);
    GameClientLibUtil::copyLayoutComponent(target.get(), source.get());
    // A null target is ignored, which lets callers pass on the result of a failed lookup.
    GameClientLibUtil::copyLayoutComponent(nullptr, source.get());
    const auto* to = engine::LayoutComponent::find(*target);
    ASSERT_NE(to, nullptr);
    EXPECT_FLOAT_EQ(to->getLeftMargin(), 12);
    EXPECT_TRUE(to->isPositionPercentXEnabled());
    EXPECT_FLOAT_EQ(to->getPositionPercentX(), 0.25f);
    EXPECT_TRUE(to->isPercentHeightEnabled());

    auto child = engine::Node::create();
    // The child is added after the copy and before the cascade call, which works on the children
    // present when it runs.
    source->addChild(child);
    GameClientLibUtil::setAllChildCascadeColorAndCascadeOpacityEnabled(*source);
    EXPECT_TRUE(child->isCascadeColorEnabled());
    EXPECT_TRUE(child->isCascadeOpacityEnabled());
}

TEST_F(GameClientLibUtilUiTest, BackKeyReleaseCallsTheNode)
{
    auto node = engine::Node::create();
    scene->addChild(node);
    int backs = 0;
    GameClientLibUtil::registerKeyBackEvent(*node, [&] { ++backs; });
    // The press alone must do nothing. The callback belongs to the release, and the release of
    // another key is ignored, so the count ends at 1.
    director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
    EXPECT_EQ(backs, 0);
    director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
    director().getEventDispatcher().keyReleased(engine::KeyCode::Enter);
    EXPECT_EQ(backs, 1);
}

TEST_F(GameClientLibUtilUiTest, OneSharedWaitingLayer)
{
    host::Host h;
    GameClientLibUtil util;
    auto holder = engine::Node::create();
    scene->addChild(holder);
    util.showWaitingLayer(*holder, true);
    // Showing it twice must not stack a second layer, as the single hide below has to clear the
    // holder.
    util.showWaitingLayer(*holder, true);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren()[0]->getLocalZOrder(), 10);
    util.showWaitingLayer(*holder, false);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    // The holder goes away without taking it down: the next show puts up a fresh one.
    util.showWaitingLayer(*holder, true);
    // The layer is removed behind the utility's back. The utility must notice that it is no longer
    // attached, or the next show would be skipped as already done.
    holder->removeAllChildren();
    auto other = engine::Node::create();
    scene->addChild(other);
    util.showWaitingLayer(*other, true);
    EXPECT_EQ(other->getChildrenCount(), 1u);
}

TEST_F(GameClientLibUtilUiTest, RoomChangeEntersAKnownRoomOrGivesUp)
{
    GameClientLibUtil util;
    // This has to come before the Host is created, as its existence alone changes the answer.
    EXPECT_FALSE(util.ExchangeGameRoom(5)); // no host
    host::Host h;
    EXPECT_FALSE(GameClientLibUtil::checkInGame());
    auto room = std::make_shared<host::RoomInfo>();
    room->id = 5;
    h.objectMgr().addRoom(room);
    // Entering a known room resets the running game's state once and asks the room controller
    // once; the two counts below would expose a repeated request.
    EXPECT_TRUE(util.ExchangeGameRoom(5));
    EXPECT_EQ(h.calls().count("RoomController", "EnterRoom"), 1u);
    EXPECT_EQ(h.calls().count("GameAppRuntime", "_Reset"), 1u);
    EXPECT_FALSE(util.ExchangeGameRoom(99)); // unknown room and no running game
}

} // namespace
} // namespace hall

#include "support/StartedHall.h"
#include "host/fake/FakePlazaController.h"

namespace hall {
namespace {

// A screen double must be a node as well as the screen interface, because the registry's callers
// put what they get into the scene.
struct LotteryDouble : engine::Node, LotteryScreen {};

TEST_F(GameClientLibUtilUiTest, PluginDialogsByBuildWidthThroughTheModuleRegistry)
{
    host::Host h;
    auto narrow = std::make_shared<LotteryDouble>();
    auto wide = std::make_shared<LotteryDouble>();
    std::vector<int> types;
    // The factories capture the doubles and the list by reference. Those locals are declared
    // before `hall`, so they are destroyed after it.
    auto hall = testing::startHall([&](ModuleRegistry& modules) {
        modules.addScreen<LotteryScreen>("plugin.tmPluginNewLottery.src.NewLotteryLayer",
                                         [&](std::optional<engine::Color4B>, int type) { types.push_back(type); return narrow; });
        modules.addScreen<LotteryScreen>("plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer",
                                         [&](std::optional<engine::Color4B>, int type) { types.push_back(type); return wide; });
    });
    // The build width is asked for at each request, so flipping the flag selects the other module
    // path without restarting the hall.
    h.plazaController().sixtyFourBit = false;
    EXPECT_EQ(GameClientLibUtil::requireLottery(), narrow);
    h.plazaController().sixtyFourBit = true;
    EXPECT_EQ(GameClientLibUtil::requireLottery(), wide);
    EXPECT_EQ(types, (std::vector<int>{0, 0})) << "the daily wheel";
    // No module was registered for signing in, and that gives a null pointer rather than an error.
    EXPECT_EQ(GameClientLibUtil::requireSignIn(), nullptr); // package absent
}

} // namespace
} // namespace hall

namespace hall {
namespace {

TEST_F(GameClientLibUtilUiTest, OfferDialogsGoOnTheRunningScene)
{
    GameClientLibUtil util;
    std::string tip;
    auto dialog = engine::Node::create();
    // Only the second dialog function is set, because the limited-time offer uses that one; the
    // first stays empty and is not called here.
    util.setOfferDialogs({{}, [&](const std::string& t) {
                              tip = t;
                              return dialog;
                          }});
    util.showGameLimitRechargeLayer("限时");
    EXPECT_EQ(tip, "限时");
    // The dialog function only makes the node. Putting it on the running scene, at order 5, is the
    // utility's work.
    EXPECT_EQ(dialog->getParent(), scene.get());
    EXPECT_EQ(dialog->getLocalZOrder(), 5);
}

} // namespace
} // namespace hall

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Texture2D.h"

#include <filesystem>

namespace hall {
namespace {

TEST_F(GameClientLibUtilUiTest, CircleSpriteTakesTheMasksSizeAndShape)
{
    const auto dir = std::filesystem::temp_directory_path() / ("hall-circle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A 4x4 opaque red picture and a 2x2 mask whose left column is clear.
    std::vector<uint8_t> red;
    for (int i = 0; i < 16; ++i)
        red.insert(red.end(), {255, 0, 0, 255});
    ASSERT_TRUE(engine::Image::fromPixels(4, 4, red).savePng((dir / "face.png").string()));
    // Four bytes make a pixel, so each row holds one fully clear pixel followed by one opaque
    // white pixel.
    std::vector<uint8_t> mask{0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255};
    ASSERT_TRUE(engine::Image::fromPixels(2, 2, mask).savePng((dir / "mask.png").string()));

    auto sprite = GameClientLibUtil::createCircleSprite((dir / "face.png").string(), (dir / "mask.png").string());
    ASSERT_TRUE(sprite);
    // The sprite is as wide as the mask, 2, and not as wide as the 4-pixel picture.
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 2);
    const engine::Image* pixels = sprite->getTexture()->getImage();
    ASSERT_NE(pixels, nullptr);
    // Byte 3 is the alpha of the first pixel; bytes 4 and 7 are the red and the alpha of the
    // second.
    EXPECT_EQ(pixels->rgba()[3], 0);   // clear where the mask is clear
    EXPECT_EQ(pixels->rgba()[4], 255); // the picture where the mask is opaque
    EXPECT_EQ(pixels->rgba()[7], 255);

    // Without its mask no sprite is made, so a square picture never appears in place of a round
    // one.
    EXPECT_FALSE(GameClientLibUtil::createCircleSprite((dir / "face.png").string(), (dir / "none.png").string()));
    std::filesystem::remove_all(dir);
}

TEST_F(GameClientLibUtilUiTest, CircleSpriteCutsARoundPictureTheRightWayUp)
{
    const auto dir = std::filesystem::temp_directory_path() / ("hall-round-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // An 8x8 face, red above and blue below, and a 16x16 round mask.
    std::vector<uint8_t> face, mask;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            face.insert(face.end(), {uint8_t(y < 4 ? 255 : 0), 0, uint8_t(y < 4 ? 0 : 255), 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Distances are taken from pixel centres to the middle at 8, with radius 7 (49
            // squared). Pixel (0, 8) gives 56.25 + 0.25 = 56.5 and is clear; (8, 3) gives 0.25 +
            // 20.25 = 20.5 and is opaque.
            const float dx = float(x) + 0.5f - 8, dy = float(y) + 0.5f - 8;
            mask.insert(mask.end(), {255, 255, 255, uint8_t(dx * dx + dy * dy <= 49 ? 255 : 0)});
        }
    ASSERT_TRUE(engine::Image::fromPixels(8, 8, face).savePng((dir / "face.png").string()));
    ASSERT_TRUE(engine::Image::fromPixels(16, 16, mask).savePng((dir / "mask.png").string()));

    auto sprite = GameClientLibUtil::createCircleSprite((dir / "face.png").string(), (dir / "mask.png").string());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), (engine::Size{16, 16}));
    const engine::Image* pixels = sprite->getTexture()->getImage();
    ASSERT_NE(pixels, nullptr);
    // Gives a pointer to a pixel's first byte, so index 0 is red, 2 is blue and 3 is alpha.
    auto at = [&](int x, int y) { return &pixels->rgba()[size_t(y * 16 + x) * 4]; };
    for (auto [x, y] : {std::pair{0, 0}, std::pair{15, 0}, std::pair{0, 15}, std::pair{15, 15}, std::pair{0, 8}})
        EXPECT_EQ(at(x, y)[3], 0) << x << "," << y; // outside the circle
    EXPECT_EQ(at(8, 3)[3], 255);
    // Limits are used instead of exact values because the face is stretched from 8 to 16 pixels,
    // which may blend colours. Rows 3 and 12 fall on face rows 1 and 6, well away from the colour
    // border.
    EXPECT_GT(at(8, 3)[0], 200); // the face's top is at the top
    EXPECT_LT(at(8, 3)[2], 50);
    EXPECT_GT(at(8, 12)[2], 200);
    EXPECT_LT(at(8, 12)[0], 50);
    // The pixels themselves must be upright; a picture that only looks right through a flip flag
    // would not pass.
    EXPECT_FALSE(sprite->isFlippedY());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace hall
