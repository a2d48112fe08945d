// A card table under test: the director and host fixtures, a room of a chosen kind with its room
// session, the player seated on a chosen chair, the card game's modules on a fresh loader, the
// real table client fed with packets made by the simulated table server's writers, host events
// injected through the host's queue, the table-state store created and bound, and every bus post
// recorded in order. A bus listener that throws fails the test.
#pragma once

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "ScriptedHttpTransport.h"
#include "hall/mgrs/HallEventMgr.h"
#include "host/ByteArchive.h"
#include "host/ClientPacket.h"
#include "host/GameRoom.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "support/GameDataProbe.h"
#include "support/HostFixture.h"
#include "support/PrivateUserDefaults.h"
#include "support/ListenerFailureGuard.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TableFixture : public HostFixture {
protected:
    static constexpr uint32_t kGameId = 230;

    // 4:3, the design's 16:9, the common phone shapes (19.5:9, 20:9) and 21:9: the screen is
    // always 768 points high, only its width changes.
    static inline const std::vector<engine::Size> kScreenFrames = {
        {1024, 768}, {1364, 768}, {2340, 1080}, {2400, 1080}, {2560, 1080}};

    // A screen of `frame` pixels showing the table's design fixed to its height.
    static void useScreenFrame(engine::Size frame)
    {
        director().setDesignResolutionSize({1364, 768}, engine::ResolutionPolicy::FixedHeight);
        director().setFrameSize(frame);
    }

    struct Table {
        host::ScoreType kind = host::ScoreType::WEALTH;
        uint32_t roomOption = 0;
        // The player's chair; 65535 leaves the player unseated.
        uint16_t chair = 0;
        uint32_t roomId = 7001;
        int64_t minScore = 0;
        // Open the store too (create and bind); false stops after the app started.
        bool openStore = true;
    };

    void SetUp() override
    {
        m_defaults = std::make_unique<PrivateUserDefaults>();
        HostFixture::SetUp();
        m_hall = hall::testing::startHall();
        m_print = TrelMoor::setPrintFunction([this](std::string_view line) { printed.emplace_back(line); });
        m_failures = std::make_unique<ListenerFailureGuard>();
        m_watch = std::make_unique<TrelMoor::GameEventEnum::Watch>(
            [this](const TrelMoor::GameEventEnum::Posted& p) { posts.push_back(p); });
        http = std::make_shared<testsupport::ScriptedHttpTransport>();
        engine::HttpClient::instance().setTransport(http);
        m_modules = TrelMoor::defineCardGameModules(loader);
    }

    void TearDown() override
    {
        if (loader.isLoaded(TrelMoor::ModuleName::GameData))
            store().unregisterScriptHandler();
        loader.release();
        m_modules.clear();
        m_entry.reset();
        m_watch.reset();
        engine::HttpClient::instance().reset();
        m_failures.reset();
        TrelMoor::setPrintFunction(std::move(m_print));
        HostFixture::TearDown();
        m_defaults.reset();
    }

    // Makes the room and its session, seats the player, starts the card game's app on the session
    // and, unless asked not to, creates and binds the store. The bus record starts empty after.
    void openTable()
    {
        Table table;
        openTable(table);
    }
    void openTable(const Table& table)
    {
        roomInfo = std::make_shared<host::RoomInfo>();
        roomInfo->id = table.roomId;
        roomInfo->gameId = kGameId;
        roomInfo->scoreType = table.kind;
        roomInfo->roomOption = table.roomOption;
        roomInfo->minScore = table.minScore;
        host().objectMgr().addRoom(roomInfo);
        session = host().sessionMgr().makeSession(roomInfo);
        if (table.chair < 4)
            session->seat(1, table.chair);
        m_entry = host().runtime().registerGameEntry(kGameId, [](const host::GameAppStart&) {});
        ASSERT_TRUE(host().runtime().startAppOnSession(kGameId, session, true));
        pump();
        if (table.openStore) {
            store().create();
            store().registerScriptHandler();
        }
        posts.clear();
    }

    TrelMoor::GameData& store() { return *loader.require<TrelMoor::GameData>(TrelMoor::ModuleName::GameData); }
    TrelMoor::GameManager& manager()
    {
        return *loader.require<TrelMoor::GameManager>(TrelMoor::ModuleName::GameManager);
    }
    TrelMoor::TaskManager& tasks()
    {
        return *loader.require<TrelMoor::TaskManager>(TrelMoor::ModuleName::TaskManager);
    }
    TrelMoor::GameClient& client() { return *store().getClient(); }

    // Another player at the table, on a chair.
    std::shared_ptr<host::RoomUser> seatOther(uint16_t chair, uint32_t userId, std::string nickName = {})
    {
        auto user = std::make_shared<host::RoomUser>();
        user->id = userId;
        user->nickName = nickName.empty() ? "player" + std::to_string(userId) : std::move(nickName);
        user->chairId = chair;
        user->tableId = 1;
        user->status = host::GameDefine::ROOM_US_SIT;
        if (auto t = session->GetTable(); t && chair < 4)
            t->chairs[chair] = user;
        return user;
    }

    // --- table messages, through the host's frame events ---
    template <typename Message>
    static std::shared_ptr<host::ClientPacket> packet(uint16_t sub, const Message& message)
    {
        auto p = std::make_shared<host::ClientPacket>(0, 0, sub);
        host::ByteArchive archive(*p, host::ByteArchive::ENCODE_GB2312);
        TrelMoor::Encode(archive, message);
        return p;
    }
    template <typename Message>
    void tableMessage(uint16_t sub, const Message& message)
    {
        client().post("EVENT_GAME_OPCODE", {packet(sub, message)});
        pump();
    }
    void sceneMessage(const TrelMoor::msg::Scene& body)
    {
        client().SetGameScene(body.phase);
        client().post("EVENT_GAME_SCENE_OPCODE", {packet(0, body)});
        pump();
    }

    // --- host events ---
    bool frameEvent(std::string_view name, host::HostArgs args = {})
    {
        bool queued = client().post(name, std::move(args));
        pump();
        return queued;
    }
    bool sessionEvent(std::string_view name, host::HostArgs args = {})
    {
        bool queued = session->post(name, std::move(args));
        pump();
        return queued;
    }

    // A hall UI event, as the hub broadcasts it; false when nobody heard it.
    template <int Id, typename... Args>
    bool hallEvent(hall::HallEvent<Id, Args...> event, const Args&... values)
    {
        return hall::theHallEventMgr().sendUiHandler(event, values...);
    }

    // --- the bus record ---
    std::vector<std::string> postedIds() const
    {
        std::vector<std::string> ids;
        for (const auto& p : posts)
            ids.push_back(p.id);
        return ids;
    }
    template <class P>
    size_t countPosts(const TrelMoor::BusEvent<P>& event) const
    {
        size_t n = 0;
        for (const auto& p : posts)
            n += p.id == event.id;
        return n;
    }
    // The payload of the last post of the id; null when there was none.
    template <class P>
    const P* lastPayload(const TrelMoor::BusEvent<P>& event) const
    {
        for (auto it = posts.rbegin(); it != posts.rend(); ++it)
            if (it->id == event.id)
                return it->template as<P>();
        return nullptr;
    }
    bool printedLine(std::string_view part) const
    {
        for (const auto& line : printed)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Made first and ended last: the store and the views reach the hall until they are gone.
    std::unique_ptr<PrivateUserDefaults> m_defaults; // the hall writes sound settings when a game ends
    std::unique_ptr<hall::HallStartup> m_hall;
    TrelMoor::Loader loader;
    std::shared_ptr<host::RoomInfo> roomInfo;
    std::shared_ptr<host::FakeRoomSession> session;
    std::shared_ptr<testsupport::ScriptedHttpTransport> http;
    std::vector<TrelMoor::GameEventEnum::Posted> posts;
    std::vector<std::string> printed;

private:
    std::vector<TrelMoor::Loader::Registration> m_modules;
    host::GameEntryRegistration m_entry;
    std::unique_ptr<TrelMoor::GameEventEnum::Watch> m_watch;
    TrelMoor::PrintFunction m_print;
    std::unique_ptr<ListenerFailureGuard> m_failures;
};

} // namespace testsupport
