// A card table the simulated table server plays, with the real client and the store made and
// bound on the session it serves. After every table message the client and the store have handled,
// the store must hold what the client holds, by seat view.
#pragma once

#include "StoreHoldsClient.h"
#include "support/GameDataProbe.h"
#include "support/TableFixture.h"

#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "sim/table/ClientAutoPlayer.h"
#include "sim/table/TableServer.h"

#include <memory>
#include <string>

namespace TrelMoor::testing {

class ServedTableFixture : public testsupport::TableFixture {
protected:
    using TableFixture::openTable;

    void TearDown() override
    {
        player.reset();
        if (server)
            server->setRecordViews(false);
        TableFixture::TearDown();
        server.reset();
    }

    // The player on `chair` of a table the simulated server plays; the store made and bound.
    void openServed(sim::TableSettings settings, uint16_t chair)
    {
        server = sim::TableServer::create(settings);
        server->attachToEngine();
        host().sessionMgr().setTableLinkFactory([this](const host::RoomInfo&) { return server; });
        Table table;
        table.chair = GameData::INVALID_CHAIR;
        table.openStore = false;
        openTable(table);
        session->Connect(0);
        session->SendSitdown(1, chair, "");
        store().create();
        store().registerScriptHandler();
        checkEveryMessage();
        player = std::make_unique<sim::ClientAutoPlayer>(store().getClient());
        client().sendInit();
        director().stepFrames(2);
    }

    // After the client and the store have handled each table message, the store must hold what
    // the client holds.
    void checkEveryMessage()
    {
        auto wrap = [this](const char* event, void (GameClient::*handle)(host::ClientPacket&)) {
            client().RegisterScriptHandler(client().EventType()[event], [this, handle](const host::HostArgs& args) {
                auto packet = args.obj<host::ClientPacket>(0);
                (client().*handle)(*packet);
                ++messages;
                if (checking)
                    expectStoreHoldsClient("message " + std::to_string(packet->GetSubOpcode()));
            });
        };
        wrap("EVENT_GAME_OPCODE", &GameClient::handleGameOpcode);
        wrap("EVENT_GAME_SCENE_OPCODE", &GameClient::handleFrameGameSceneOpcode);
    }

    void expectStoreHoldsClient(const std::string& where) { TrelMoor::testing::expectStoreHoldsClient(store(), client(), where); }

    std::shared_ptr<sim::TableServer> server;
    std::unique_ptr<sim::ClientAutoPlayer> player;
    int messages = 0;
    // Off while a reconnect's messages rebuild the client: the store catches up at the snapshot.
    bool checking = true;

    // Steps the driven clock until the condition holds; false when it did not within the limit.
    template <typename Condition>
    bool runUntil(Condition done, double limitSeconds = 900)
    {
        for (double t = 0; t < limitSeconds; t += 0.1) {
            if (done())
                return true;
            director().step(0.1);
        }
        return done();
    }
};

} // namespace TrelMoor::testing
