// The card game's replay entry as the host runs it: a recorded game from the replay folder opens
// in the viewer, steps both ways and ends the game app; files it cannot read are refused.
#include "RePlayFileWriter.h"

#include "cardgame/Print.h"
#include "cardgame/views/RePlayEntry.h"
#include "cardgame/views/RePlayScene.h"

#include "engine/platform/FileUtils.h"
#include "host/GameAppInfo.h"
#include "host/GameAppRuntime.h"
#include "host/HostObjects.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "support/HostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace TrelMoor {
namespace {

using testing::RePlayFileWriter;

// Three steps: a start, a deal and a call. Chair 0 is banker from the start with team levels 3 and
// 2, and chair 2 calls with 0x32, which the viewer prints as H2.
RePlayFileWriter threeSteps()
{
    RePlayFileWriter w;
    w.gameStart(0, 3, 2, 10, false);
    w.dispatch({{0x13, 0x42, 0x5F}, {0x14, 0x31, 0x22}, {0x32, 0x3D, 0x5E}, {0x4C, 0x1A, 0x2B}}, {0x21, 0x33});
    w.chairAndCards(102, 2, {0x32});
    return w;
}

class RePlayEntryTest : public testsupport::HostFixture {
protected:
    void SetUp() override
    {
        // The earlier print function is kept so that TearDown can put it back. The lambda captures
        // this, so it must not outlive the fixture.
        previousPrint = setPrintFunction([this](std::string_view l) { printed.emplace_back(l); });
        auto& files = engine::FileUtils::instance();
        files.reset();
        files.setSearchPaths({TM_RES_DIR});
        // The process id keeps test processes that run side by side out of each other's folders;
        // the removal below clears what an earlier run with the same id left behind.
        writable = std::filesystem::temp_directory_path() / ("trelmoor-replay-" + std::to_string(::getpid()));
        std::filesystem::remove_all(writable);
        files.setWritablePath(writable.string());
        HostFixture::SetUp();
        // The id 230 must match app->gameId and the folder that store() writes to. The ordinary
        // start callback does nothing, since these tests start the app through StartReplay.
        entry = host().runtime().registerGameEntry(
            230, [](const host::GameAppStart&) {}, [](const std::string& path) { RePlayEntry::main(path); });
        app = std::make_shared<host::GameAppInfo>();
        app->gameId = 230;
        app->replayEntry = "TrelMoor.views.RePlayEntry";
    }
    void TearDown() override
    {
        // The registration goes before the host fixture is torn down, the reverse of the order in
        // SetUp.
        entry = {};
        HostFixture::TearDown();
        engine::FileUtils::instance().reset();
        std::filesystem::remove_all(writable);
        setPrintFunction(std::move(previousPrint));
    }

    // Puts a recording into the replay folder of game 230 and returns its full path; the key rec_1
    // becomes GameReplay/230/rec_1.qrv under the writable folder.
    std::string store(const std::string& key, const std::vector<uint8_t>& bytes)
    {
        const auto folder = writable / "GameReplay" / "230";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / (key + ".qrv")).string();
        // The unnamed stream closes at the end of this statement, so the bytes are written out
        // before the path is handed to the viewer.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    void startReplay(const std::string& path)
    {
        host::theGameAppRuntime().StartReplay(app, path);
        pump();
        director().stepFrames(2);
    }
    std::shared_ptr<RePlayScene> viewer() const
    {
        // Null when the running scene is of another type, which is how the refusal test sees that
        // no viewer opened.
        return std::dynamic_pointer_cast<RePlayScene>(director().getRunningScene());
    }

    std::filesystem::path writable;
    host::GameEntryRegistration entry;
    std::shared_ptr<host::GameAppInfo> app;
    std::vector<std::string> printed;
    PrintFunction previousPrint;
};

TEST_F(RePlayEntryTest, AStoredRecordingOpensStepsAndEndsTheGameApp)
{
    startReplay(store("rec_1", threeSteps().bytes()));
    auto scene = viewer();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(host::theGameAppRuntime().IsStarted());
    EXPECT_EQ(scene->shownText("step_text"), "1 / 3");
    EXPECT_EQ(scene->shownText("trump_text"), "trump not called");
    EXPECT_EQ(scene->shownText("level_text"), "levels 3 / 2");
    // rfind at position 0 tests for a prefix, so the text after the two spaces is left unchecked.
    EXPECT_EQ(scene->shownText("title_text").rfind("好友房  #1  ", 0), 0u);

    scene->showNext();
    EXPECT_EQ(scene->shownText("step_text"), "2 / 3");
    // Chair 0 was dealt 0x13, 0x42, 0x5F. The banker's team plays level 3, so D3 sorts ahead of
    // S2, right behind the joker.
    EXPECT_EQ(scene->shownText("hand_text_0"), "东家: JK D3 S2");
    EXPECT_EQ(scene->shownText("hand_text_2"), "西家: jk HK H2");
    scene->showNext();
    EXPECT_EQ(scene->shownText("step_text"), "3 / 3");
    EXPECT_EQ(scene->shownText("out_cards_text"), "西家: H2");
    EXPECT_EQ(scene->shownText("trump_text"), "trump hearts");
    scene->showNext(); // past the end: stays
    EXPECT_EQ(scene->shownText("step_text"), "3 / 3");
    scene->showPrevious();
    scene->showPrevious();
    scene->showPrevious(); // before the first: stays
    EXPECT_EQ(scene->shownText("step_text"), "1 / 3");

    // The back key ends the game app, and the host brings the hall back.
    events().pressKey(engine::KeyCode::Back);
    EXPECT_FALSE(host::theGameAppRuntime().IsStarted());
    // Exactly one Exit call: leaving by the back key must not end the app twice.
    EXPECT_EQ(host().calls().count("GameAppRuntime", "Exit"), 1u);
}

TEST_F(RePlayEntryTest, TheViewersButtonsStepAndLeave)
{
    startReplay(store("rec_2", threeSteps().bytes()));
    auto scene = viewer();
    ASSERT_TRUE(scene);
    // ASSERT_TRUE returns from this lambda, not from the test, so after a missing button the
    // checks below still run.
    auto press = [&](const char* name) {
        auto node = scene->findDescendantByName(name);
        ASSERT_TRUE(node) << name;
        // Tapping the middle of the node's world box sends the press through the event system
        // instead of calling the scene's methods.
        const auto box = node->getWorldBoundingBox();
        events().tap({box.midX(), box.midY()});
    };
    press("next_btn");
    EXPECT_EQ(scene->shownText("step_text"), "2 / 3");
    press("prev_btn");
    EXPECT_EQ(scene->shownText("step_text"), "1 / 3");
    press("back_btn");
    EXPECT_FALSE(host::theGameAppRuntime().IsStarted());
}

TEST_F(RePlayEntryTest, FilesItCannotReadAreRefusedWithAMessage)
{
    RePlayFileWriter badMagic = threeSteps();
    badMagic.magic = "";
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing", (writable / "GameReplay" / "230" / "nothing.qrv").string()},
        {"malformed", store("bad", badMagic.bytes())},
        {"outside the replay folder", (writable / "elsewhere.qrv").string()},
    };
    // The cases share one host, so each has to close its message box and end the app before the
    // next replay starts.
    for (const Case& c : cases) {
        startReplay(c.path);
        EXPECT_FALSE(viewer()) << c.name;
        auto box = host::MessageBoxLayer::top();
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->getText().rfind(RePlayEntry::kRefusedText, 0), 0u) << c.name;
        // The text must be longer than the fixed opening, so that a reason follows it.
        EXPECT_GT(box->getText().size(), std::string(RePlayEntry::kRefusedText).size()) << c.name;
        box->press(host::MSGBOX_RESULT_OK);
        pump();
        EXPECT_FALSE(host::theGameAppRuntime().IsStarted()) << c.name;
    }
}

} // namespace
} // namespace TrelMoor
