// The real program in a desktop window on a private X server: a player's clicks, sent as X
// events, go through the guest login, the hall's home and category pages and the room list to
// the practice table and its start button, and the window's pixels, read back from the server,
// show the dealt hand. Where to click and what each step looks like come from the same start-up
// run here on the driven clock first, dealt from the same seed.
#include "ClientStartup.h"
#include "ScreenTour.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/views/GameCardsLayer.h"
#include "cardgame/views/GameScene.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/RoomScene.h"
#include "engine/ui/ScrollView.h"
#include "support/PrivateUserDefaults.h"

#include "XDisplayDriver.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kDesignWidth = 1364;
constexpr int kDesignHeight = 768;
constexpr int kPatch = 24; // the square compared around each place, in design pixels

engine::Director& director() { return engine::Director::instance(); }

// What the player clicks, and how the screen then looks where the next click goes.
struct Step {
    std::string what;
    engine::Vec2 at;      // design coordinates, y up
    engine::Bitmap after; // the screen once the click has done its work
};

engine::Bitmap picture()
{
    engine::Bitmap shot(kDesignWidth, kDesignHeight, {0, 0, 0, 255});
    engine::Renderer(shot, engine::Renderer::viewTransform(kDesignHeight, 1, director().getVisibleOrigin()))
        .render(*director().getRunningScene());
    return shot;
}

// The session on the driven clock: where each click goes and what it leads to.
class Probe {
public:
    std::vector<Step> steps;
    engine::Rect hand; // where the dealt hand lies
    std::string error;

    bool run(app::ClientStartup&)
    {
        auto scene = director().getRunningScene();
        director().advance(1);
        if (!click("guest login", scene->findDescendantByName("guest_login_btn"), Wait::Web,
                   [] { return bool(hall::HallScene::running()); }))
            return false;
        if (auto guide = director().getRunningScene()->getChildByName("NoviceBootLayer"))
            if (!click("into the hall", guide->findDescendantByName("goto_hall_btn")))
                return false;
        auto hall = hall::HallScene::running();
        auto category = hall->gamePanel()->findDescendantByName("fGame_panel");
        if (!click("category tile", category ? category->findDescendantByName("main_btn") : nullptr))
            return false;
        auto row = hall->gamePanel()->findDescendantByName("row_0");
        if (!click("game tile", row ? row->findDescendantByName("main_btn") : nullptr))
            return false;
        auto list = hall->roomList();
        if (!click("practice room", list ? list->rooms()->findDescendantByName("room_1") : nullptr, Wait::Table,
                   [] { return bool(std::dynamic_pointer_cast<TrelMoor::GameScene>(director().getRunningScene())); }))
            return false;
        // The first start may only close the table's one-time tip.
        for (int i = 0; i < 2 && !dealt(); ++i) {
            auto ready = director().getRunningScene()->getChildByName("ReadyPanel");
            auto start = ready && ready->isVisibleInTree() ? ready->findDescendantByName("btn_ready") : nullptr;
            if (!start || !start->isVisibleInTree())
                break;
            if (!click("start", start, Wait::TableMaybe, [this] { return dealt(); }))
                return false;
        }
        if (!dealt())
            return fail("no hand is dealt after the start");
        return true;
    }

private:
    bool fail(std::string why)
    {
        error = std::move(why);
        return false;
    }

    TrelMoor::GameCardsLayer* cards() const
    {
        auto scene = director().getRunningScene();
        auto layer = scene ? scene->getChildByTag(TrelMoor::ConstDef::Tags::GAME_CARDS_LAYER) : nullptr;
        return dynamic_cast<TrelMoor::GameCardsLayer*>(layer.get());
    }

    // The whole hand shows: every card of the player's seat is in the hand view.
    bool dealt()
    {
        auto* layer = cards();
        auto* view = layer ? layer->handCardView() : nullptr;
        if (!view || view->getCards().size() < 25 || view->getChildren().empty())
            return false;
        engine::Rect box;
        for (const auto& card : view->getChildren()) {
            const auto b = card->getWorldBoundingBox();
            box = box.size.width <= 0 ? b : engine::Rect(std::min(box.minX(), b.minX()), std::min(box.minY(), b.minY()),
                      std::max(box.maxX(), b.maxX()) - std::min(box.minX(), b.minX()),
                      std::max(box.maxY(), b.maxY()) - std::min(box.minY(), b.minY()));
        }
        hand = box;
        return true;
    }

    // What a click waits for before the screen settles: nothing, the web API server's thread
    // (frames without moving the clock), the table (or, maybe, nothing comes of it).
    enum class Wait { None, Web, Table, TableMaybe };

    // Clicks the node and lets the screen settle, after `done` where it waits.
    bool click(const std::string& what, const std::shared_ptr<engine::Node>& node, Wait wait = Wait::None,
               std::function<bool()> done = {})
    {
        if (!node)
            return fail("no " + what + " to click");
        const auto box = node->getWorldBoundingBox();
        const engine::Vec2 at{box.midX(), box.midY()};
        if (!app::tapWhereShown(*node))
            return fail(what + " shows nowhere");
        for (int i = 0; wait == Wait::Web && i < 2000000 && !done(); ++i) {
            director().step(0);
            std::this_thread::yield();
        }
        for (int i = 0; (wait == Wait::Table || wait == Wait::TableMaybe) && i < 300 && !done(); ++i)
            director().advance(0.1);
        if (wait != Wait::None && wait != Wait::TableMaybe && !done())
            return fail(what + " leads nowhere");
        director().advance(1.5);
        steps.push_back({what, at, picture()});
        return true;
    }
};

// The program, its output read through a pipe.
class Program {
public:
    Program(const std::string& display, const std::string& folder)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> env;
        // The sanitizer suite preloads the GL driver into the tests for their leak check; the
        // program loads it itself, and a preload ahead of its sanitizer runtime stops it at start.
        for (char** e = environ; *e; ++e)
            if (const std::string_view v(*e); !v.starts_with("DISPLAY=") && !v.starts_with("XDG_DATA_HOME=") &&
                                              !v.starts_with("LD_PRELOAD="))
                env.emplace_back(*e);
        env.push_back("DISPLAY=" + display);
        env.push_back("XDG_DATA_HOME=" + folder + "/data");
        env.push_back("SDL_VIDEODRIVER=x11");
        env.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string pictures = folder + "/scenes";
        const char* argv[] = {TM_PROGRAM, "--window", "--seconds", "120", "--scene-png", pictures.c_str(), nullptr};
        if (posix_spawn(&m_pid, TM_PROGRAM, &actions, nullptr, const_cast<char**>(argv), envp.data()) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
    }
    ~Program()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            close(m_out);
    }
    bool started() const { return m_pid > 0; }
    // Waits on the program's output up to `ms`, keeping what it printed; false once it has closed it.
    bool read(int ms)
    {
        pollfd p{m_out, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0)
            return true;
        char buffer[4096];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_printed.append(buffer, size_t(n));
        return true;
    }
    const std::string& printed() const { return m_printed; }

private:
    pid_t m_pid = 0;
    int m_out = -1;
    std::string m_printed;
};

// Mean difference per channel between the window and the probe's picture on a design rectangle.
double difference(XDisplayDriver& x, int wx, int wy, const engine::Bitmap& expected, const engine::Rect& r)
{
    const int left = std::clamp(int(r.minX()), 0, kDesignWidth - 1), right = std::clamp(int(r.maxX()), left + 1, kDesignWidth);
    const int top = std::clamp(kDesignHeight - int(r.maxY()), 0, kDesignHeight - 1),
              bottom = std::clamp(kDesignHeight - int(r.minY()), top + 1, kDesignHeight);
    const auto shown = x.capture(wx + left, wy + top, right - left, bottom - top);
    if (shown.empty())
        return 255;
    double sum = 0;
    size_t k = 0;
    for (int y = top; y < bottom; ++y)
        for (int col = left; col < right; ++col, ++k) {
            const auto want = expected.at(col, y);
            const uint32_t got = shown[k];
            sum += std::abs(int((got >> 16) & 0xFF) - want.r) + std::abs(int((got >> 8) & 0xFF) - want.g) +
                   std::abs(int(got & 0xFF) - want.b);
        }
    return sum / (3.0 * double(k));
}

engine::Rect patchAt(engine::Vec2 at) { return engine::Rect(at.x - kPatch / 2, at.y - kPatch / 2, kPatch, kPatch); }

TEST(ProgramWindowTest, ClicksThroughTheHallToTheTableAndTheWindowShowsTheDealtHand)
{
#if !TM_HAVE_XTEST
    if (PrivateXServer::required())
        FAIL() << "built without XTest, where CI needs the window test";
    GTEST_SKIP() << "built without XTest";
#endif
    PrivateXServer server;
    if (!server.ready() && PrivateXServer::required())
        FAIL() << server.why();
    if (!server.ready())
        GTEST_SKIP() << server.why();

    // Where to click and what follows, from the same start-up on the driven clock.
    Probe probe;
    {
        director().reset();
        engine::FileUtils::instance().reset();
        testsupport::PrivateUserDefaults defaults;
        engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
        app::StartOptions options;
        options.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
        std::string error;
        auto client = app::ClientStartup::start(options, error);
        ASSERT_TRUE(client) << error;
        director().stepFrames(3);
        ASSERT_TRUE(probe.run(*client)) << probe.error;
        client.reset();
        engine::LayoutLoader::purgeCache();
        director().reset();
        engine::FileUtils::instance().reset();
    }

    const auto folder = std::filesystem::temp_directory_path() / ("trelmoor-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Program program(server.display(), folder.string());
    ASSERT_TRUE(program.started());
    auto x = XDisplayDriver::open(server.display());
    ASSERT_TRUE(x);
    // The login scene has settled once its picture is written.
    for (int i = 0; i < 600 && program.printed().find("LoginScene.png") == std::string::npos; ++i)
        ASSERT_TRUE(program.read(100)) << program.printed();
    ASSERT_NE(program.printed().find("LoginScene.png"), std::string::npos) << program.printed();
    int wx = 0, wy = 0, ww = 0, wh = 0;
    ASSERT_TRUE(x->largestWindow(wx, wy, ww, wh));
    ASSERT_EQ(ww, kDesignWidth) << "the window shows the design size at scale 1";
    ASSERT_EQ(wh, kDesignHeight);

    const engine::Bitmap* before = nullptr;
    for (size_t s = 0; s < probe.steps.size(); ++s) {
        const Step& step = probe.steps[s];
        x->click(wx + int(step.at.x), wy + kDesignHeight - int(step.at.y));
        // The next click's place, or the hand at the end, looks as it does on the driven clock.
        const engine::Rect place = s + 1 < probe.steps.size() ? patchAt(probe.steps[s + 1].at) : probe.hand;
        double off = 255;
        for (int i = 0; i < 600 && (off = difference(*x, wx, wy, step.after, place)) > 12; ++i)
            ASSERT_TRUE(program.read(50)) << program.printed();
        EXPECT_LE(off, 12) << "after the " << step.what << " click the window does not show what follows it";
        before = &step.after;
    }
    ASSERT_TRUE(before);
    // The hand is what changed: before the deal that place looked otherwise.
    ASSERT_GE(probe.steps.size(), 2u);
    const engine::Bitmap& tableBeforeStart = probe.steps[probe.steps.size() - 2].after;
    EXPECT_GT(difference(*x, wx, wy, tableBeforeStart, probe.hand), 12) << "the hand's place showed the same before the deal";
    std::filesystem::remove_all(folder);
}

} // namespace
