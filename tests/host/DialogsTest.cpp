/*
 * Drives the waiting overlay and the message box on a test scene, with an engine clock that the
 * tests move by hand. A waiting layer's result goes through the host's queue, so these tests
 * collect it after engine frames or a pump. A message box answers inside the press or the tap, so
 * its result is checked at once. The static accessors for the current overlay and the top box are
 * read to see that an ended dialog is gone or replaced.
 */
#include "engine/ui/Button.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "host/fake/Host.h"
#include "host/HostEnums.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

using namespace host;

namespace {

class Dialogs : public testsupport::HostFixture {
protected:
    void frames(int n) { director().stepFrames(n); }
};

TEST_F(Dialogs, WaitingLayerTimesOutOnTheEngineClock)
{
    std::vector<int> results;
    WaitingLayer::show(true, false, 5, [&](WaitingLayer& layer) { results.push_back(layer.getResult()); });
    ASSERT_TRUE(WaitingLayer::current());
    EXPECT_EQ(WaitingLayer::current()->getParent(), scene.get());
    // 4.9 stays just short of the limit of 5 given to show; another 0.2 makes 5.1, so the expiry
    // must fall between the two checks.
    director().advance(4.9);
    EXPECT_TRUE(results.empty());
    director().advance(0.2);
    frames(2); // the result travels through the host's queue
    EXPECT_EQ(results, std::vector<int>{WAITINGLAYER_RESULT_TIMEOUT});
    EXPECT_EQ(WaitingLayer::current(), nullptr);
    EXPECT_EQ(scene->getChildByName("WaitingLayer"), nullptr);
}

TEST_F(Dialogs, WaitingLayerCancelOnlyWhenCancellableAndCloseOnHide)
{
    std::vector<int> results;
    auto record = [&](WaitingLayer& layer) { results.push_back(layer.getResult()); };
    WaitingLayer::show(true, false, 0, record);
    // The second argument of show decides whether cancel() works. Here it is false, so the call is
    // refused and the CLOSE result comes from show(false).
    EXPECT_FALSE(WaitingLayer::current()->cancel());
    WaitingLayer::show(false);
    WaitingLayer::show(true, true, 0, record);
    EXPECT_TRUE(WaitingLayer::current()->cancel());
    EXPECT_TRUE(results.empty()); // never inside the call
    host().pump();
    EXPECT_EQ(results, (std::vector<int>{WAITINGLAYER_RESULT_CLOSE, WAITINGLAYER_RESULT_CANCEL}));
}

TEST_F(Dialogs, ShowingAgainReplacesTheOverlayAndClosesTheOld)
{
    std::vector<int> first, second;
    WaitingLayer::show(true, true, 3, [&](WaitingLayer& l) { first.push_back(l.getResult()); });
    WaitingLayer::show(true, true, 0, [&](WaitingLayer& l) { second.push_back(l.getResult()); });
    // Passes the first overlay's limit of 3. The second was shown with 0 and is still up
    // afterwards, so 0 sets no expiry.
    director().advance(4); // the old time-out must not fire on the new overlay
    host().pump();
    EXPECT_EQ(first, std::vector<int>{WAITINGLAYER_RESULT_CLOSE});
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(WaitingLayer::current());
}

TEST_F(Dialogs, MessageBoxResultsAndType)
{
    std::vector<int> results;
    auto box = MessageBoxLayer::show("确认退出?", MSGBOX_TYPE_OK_CANCEL | MSGBOX_DEFBUTTON2,
                                     [&](MessageBoxLayer& b) { results.push_back(b.getResult()); });
    EXPECT_EQ(box->getParent(), scene.get());
    EXPECT_TRUE(box->hasCancelButton());
    EXPECT_EQ(box->getDefaultButton(), MSGBOX_DEFBUTTON2);
    EXPECT_TRUE(box->hasColorLayer());
    auto cancel = std::dynamic_pointer_cast<engine::Button>(box->getChildByName("cancel_btn"));
    ASSERT_TRUE(cancel);
    // The callback has run and the box has left the scene by the time press returns, so no pump is
    // needed here.
    EXPECT_TRUE(box->press(MSGBOX_RESULT_CANCEL));
    EXPECT_EQ(results, std::vector<int>{MSGBOX_RESULT_CANCEL});
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_FALSE(box->press(MSGBOX_RESULT_OK)); // answered once
    EXPECT_EQ(MessageBoxLayer::top(), nullptr);
}

TEST_F(Dialogs, OkOnlyBoxIgnoresCancelAndCanSkipTheColourLayer)
{
    int result = 0;
    auto box = MessageBoxLayer::create("hi", MSGBOX_TYPE_OK | MSGBOX_NO_LAYER_COLOR,
                                       [&](MessageBoxLayer& b) { result = b.getResult(); });
    // create leaves the box unattached, so the test adds it to the scene itself.
    scene->addChild(box);
    EXPECT_EQ(box->getChildByName("cancel_btn"), nullptr);
    EXPECT_EQ(box->getChildByName("color_layer"), nullptr);
    EXPECT_EQ(MessageBoxLayer::top(), nullptr); // a created box is the caller's own
    EXPECT_FALSE(box->press(MSGBOX_RESULT_CANCEL));
    // The refused cancel above did not use up the box's single answer, so OK is still accepted.
    EXPECT_TRUE(box->press(MSGBOX_RESULT_OK));
    EXPECT_EQ(result, MSGBOX_RESULT_OK);
}

TEST_F(Dialogs, MessageBoxButtonsAnswerATap)
{
    // Buttons without art still have a size a finger can hit.
    for (int answer : {MSGBOX_RESULT_OK, MSGBOX_RESULT_CANCEL}) {
        std::vector<int> results;
        auto box = MessageBoxLayer::show("确认退出?", MSGBOX_TYPE_OK_CANCEL,
                                         [&](MessageBoxLayer& b) { results.push_back(b.getResult()); });
        auto button = box->getChildByName(answer == MSGBOX_RESULT_OK ? "ok_btn" : "cancel_btn");
        ASSERT_TRUE(button);
        const engine::Rect area = button->getWorldBoundingBox();
        EXPECT_GT(area.size.width, 0);
        EXPECT_GT(area.size.height, 0);
        // Taps the centre of the button through the dispatcher instead of calling press(), so its
        // area and touch wiring are tested too.
        director().getEventDispatcher().tap({area.midX(), area.midY()});
        EXPECT_EQ(results, std::vector<int>{answer});
        EXPECT_EQ(box->getParent(), nullptr);
    }
}

TEST_F(Dialogs, BoxesStackWithTheNewestOnTop)
{
    auto first = MessageBoxLayer::show("one");
    auto second = MessageBoxLayer::show("two");
    EXPECT_EQ(MessageBoxLayer::top(), second);
    // Answering the newest box uncovers the older one, which is still unanswered.
    second->press(MSGBOX_RESULT_OK);
    EXPECT_EQ(MessageBoxLayer::top(), first);
}

TEST_F(Dialogs, EngineFramesPumpTheHostQueue)
{
    int calls = 0;
    host().defer("test", [&] { ++calls; });
    frames(1);
    EXPECT_EQ(calls, 1);
}

} // namespace
