// The real table scene against the simulated table server: the hall started, the host entering a
// room whose table the server plays, the card game's app started on it, all on the driven clock.
// The tests reach the card game's objects and tap what the player sees.
#pragma once

#include "cardgame/CardGameEntry.h"
#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/Print.h"
#include "cardgame/views/GameCardsLayer.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/views/models/GameData.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "sim/table/TableServer.h"
#include "support/GameDataProbe.h"
#include "support/HostFixture.h"
#include "support/PrivateUserDefaults.h"
#include "support/ScriptedHttpTransport.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TrelMoor::testing {

class SimTableSceneFixture : public testsupport::HostFixture {
protected:
    static constexpr uint32_t kGameId = 230;
    static constexpr uint32_t kRoomId = 7101;

    void SetUp() override
    {
        m_defaults = std::make_unique<testsupport::PrivateUserDefaults>();
        HostFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        files.reset();
        std::filesystem::remove_all(m_dir);
        files.setWritablePath((m_dir / "writable").string());
        files.setSearchPaths({TM_RES_DIR});
        host().setDataDir((m_dir / "data").string());
        engine::UserDefault::instance().reset();
        engine::AudioEngine::instance().reset();
        director().getManualWallClock()->set(1767225600);
        m_hall = hall::testing::startHall();
        m_watch = std::make_unique<GameEventEnum::Watch>([this](const GameEventEnum::Posted& p) { posts.push_back(p.id); });
        engine::HttpClient::instance().setTransport(std::make_shared<testsupport::ScriptedHttpTransport>());
    }
    void TearDown() override
    {
        // The table scene leaves while the card game's modules are still there.
        director().replaceScene(engine::Scene::create());
        director().stepFrames(1);
        setPrintFunction({});
        setErrorTraceHook({});
        tm().release();
        tm().gameInstance.reset();
        m_entry = {};
        m_watch.reset();
        engine::HttpClient::instance().reset();
        engine::LayoutLoader::purgeCache();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::AudioEngine::instance().reset();
        m_hall.reset();
        HostFixture::TearDown();
        server.reset();
        engine::FileUtils::instance().reset();
        std::filesystem::remove_all(m_dir);
        m_defaults.reset();
    }

    // The room, its table served by the simulated server, and the host entering it: the host
    // opens the room session and starts the card game's app on it.
    void enterRoom(const sim::TableSettings& settings, host::ScoreType scoreType = host::ScoreType::PRACTICE,
                   uint32_t roomOption = 0)
    {
        server = sim::TableServer::create(settings);
        server->attachToEngine();
        host().sessionMgr().setTableLinkFactory([this](const host::RoomInfo&) { return server; });
        room = std::make_shared<host::RoomInfo>();
        room->id = kRoomId;
        room->gameId = kGameId;
        room->scoreType = scoreType;
        room->roomOption = roomOption;
        host().objectMgr().addRoom(room);
        m_entry = host().runtime().registerGameEntry(kGameId, [](const host::GameAppStart&) { tm().main(); });
        host().roomController().EnterRoom(room);
    }

    // --- the card game's objects ---
    std::shared_ptr<GameScene> gameScene() const { return std::dynamic_pointer_cast<GameScene>(director().getRunningScene()); }
    GameData* store() const
    {
        if (!tm().loader().isLoaded(ModuleName::GameData))
            return nullptr;
        return tm().require<GameData>(ModuleName::GameData).get();
    }
    GameClient& client() const { return *store()->getClient(); }
    std::shared_ptr<GameCardsLayer> cardsLayer() const
    {
        auto s = gameScene();
        return s ? std::dynamic_pointer_cast<GameCardsLayer>(s->getChildByTag(ConstDef::Tags::GAME_CARDS_LAYER)) : nullptr;
    }
    engine::Node* sceneChild(int tag) const
    {
        auto s = gameScene();
        return s ? s->getChildByTag(tag).get() : nullptr;
    }
    // A widget of a scene layer by its name, when the player sees it.
    engine::NodePtr shownIn(int tag, std::string_view name) const
    {
        auto* layer = sceneChild(tag);
        auto node = layer ? layer->findDescendantByName(name) : nullptr;
        return node && node->isVisibleInTree() ? node : nullptr;
    }
    uint16_t me() const { return server->playerChair(); }
    uint16_t viewOfChair(uint16_t chair) const { return uint16_t((chair + 4 - me()) % 4 + 1); }

    void tap(const engine::Node& node)
    {
        auto box = node.getWorldBoundingBox();
        events().tap({box.midX(), box.midY()});
    }
    // A tap on a button of the table; the table's one-time tip, while it shows, takes the first.
    void tapOnTable(const engine::Node& node)
    {
        auto* once = sceneChild(ConstDef::Tags::GAME_TIP_ONCE);
        if (once && once->isVisibleInTree())
            tap(node);
        tap(node);
    }
    // Steps the driven clock a frame at a time until done() holds; false when it did not within
    // the limit.
    template <typename Condition>
    bool runFor(Condition done, double limitSeconds)
    {
        for (double t = 0; t < limitSeconds; t += engine::Director::kFrameInterval) {
            if (done())
                return true;
            director().step(engine::Director::kFrameInterval);
        }
        return done();
    }
    size_t countPosts(std::string_view id) const { return size_t(std::count(posts.begin(), posts.end(), id)); }

    std::string serverLog() const
    {
        std::string text;
        for (const auto& line : server->log())
            text += line + "; ";
        return text;
    }

    std::shared_ptr<sim::TableServer> server;
    std::shared_ptr<host::RoomInfo> room;
    std::vector<std::string> posts;

private:
    std::unique_ptr<testsupport::PrivateUserDefaults> m_defaults;
    std::unique_ptr<hall::HallStartup> m_hall;
    std::unique_ptr<GameEventEnum::Watch> m_watch;
    host::GameEntryRegistration m_entry;
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("tm_sim_table_scene_" + std::to_string(::getpid()));
};

} // namespace TrelMoor::testing
