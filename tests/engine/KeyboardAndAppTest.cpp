/*
 * Key releases are sent to listeners tied to scene nodes, and the order in which they write to a
 * shared log shows who heard what. The keyboard tests build on a fixture that attaches a node and
 * its listener in one call, with the node's z order deciding who comes first. The application test
 * works on the single shared Application instance, checking its callbacks, platform names and the
 * record of opened addresses.
 */
#include "engine/platform/Application.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Log.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "support/DirectorFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

class KeyboardTest : public testsupport::DirectorFixture {
protected:
    // Adds a node at the given z order and ties a logging listener to it. The listener is returned
    // so that a test can switch it off later.
    std::shared_ptr<EventListenerKeyboard> listen(int z, std::string name, bool stop)
    {
        auto node = Node::create();
        scene->addChild(node, z);
        nodes.push_back(node);
        auto l = EventListenerKeyboard::create();
        // The name and the stop flag are captured by value because the listener runs long after
        // this call has returned.
        l->onKeyReleased = [this, name, stop](KeyCode key, Event& e) {
            log.push_back(name + (key == KeyCode::Back ? ":back" : ":other"));
            // Only the back key is stopped, so any other key still reaches the listeners behind
            // this one.
            if (stop && key == KeyCode::Back)
                e.stopPropagation();
        };
        events().addListener(l, *node);
        return l;
    }

    std::vector<NodePtr> nodes;
    std::vector<std::string> log;
};

TEST_F(KeyboardTest, BackKeyGoesFrontMostFirstAndStopsWhereAskedTo)
{
    // The scene's listener is registered first but hears the key last, which shows that z order
    // decides and not the order of registration.
    listen(0, "scene", false);
    listen(100, "dialog", true);
    events().keyReleased(KeyCode::Back);
    EXPECT_THAT(log, ElementsAre("dialog:back"));

    log.clear();
    events().keyReleased(KeyCode::Menu);
    EXPECT_THAT(log, ElementsAre("dialog:other", "scene:other"));
}

TEST_F(KeyboardTest, DisabledListenerIsPassedOver)
{
    listen(0, "scene", false);
    auto dialog = listen(100, "dialog", true);
    dialog->setEnabled(false);
    events().keyReleased(KeyCode::Back);
    EXPECT_THAT(log, ElementsAre("scene:back"));
}

TEST_F(KeyboardTest, EscapeIsTheBackKeyOnTheDesktopOnly)
{
    listen(0, "scene", false);
    events().keyReleased(KeyCode::Escape);
    // The same key is released before and after the platform changes: first it is logged as
    // ":other", then as ":back".
    Application::instance().setTargetPlatform(TargetPlatform::Windows);
    events().keyReleased(KeyCode::Escape);
    EXPECT_THAT(log, ElementsAre("scene:other", "scene:back"));
}

TEST(ApplicationTest, HooksReplaceEachOtherAndPlatformIsSettable)
{
    auto& app = Application::instance();
    // The instance is shared by the whole process, so the test resets it at both ends to neither
    // inherit nor leave behind a platform or callbacks.
    app.reset();
    EXPECT_EQ(app.getTargetPlatform(), TargetPlatform::Android);
    EXPECT_EQ(app.getPlatformName(), "android");
    app.setTargetPlatform(TargetPlatform::iPad);
    EXPECT_EQ(app.getPlatformName(), "ios");
    EXPECT_TRUE(app.isMobile());

    std::vector<std::string> log;
    app.setDidEnterBackgroundCallback([&] { log.push_back("first"); });
    // Setting a callback again replaces the earlier one, so "first" must not appear in the log.
    app.setDidEnterBackgroundCallback([&] { log.push_back("background"); });
    app.setWillEnterForegroundCallback([&] { log.push_back("foreground"); });
    app.applicationDidEnterBackground();
    EXPECT_TRUE(app.isInBackground());
    app.applicationWillEnterForeground();
    EXPECT_THAT(log, ElementsAre("background", "foreground"));

    std::vector<std::string> lines;
    setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(app.openURL("https://example.invalid/update?Uid=1&Key=secret"));
    EXPECT_FALSE(app.openURL(""));
    setLogSink(nullptr);
    // The refused empty address is not recorded. The accepted one keeps its full query here, while
    // the single log line must lack the key.
    EXPECT_THAT(app.openedUrls(), ElementsAre("https://example.invalid/update?Uid=1&Key=secret"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("secret"), std::string::npos) << "session keys stay out of the log";
    app.reset();
}

} // namespace
