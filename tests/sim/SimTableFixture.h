// A table client of the player on a host stand-in whose room session is served by the simulated
// table server, on the driven clock; every message the client handles is checked against what the
// server says the client should hold after it.
#pragma once

#include "host/HostEnums.h"
#include "support/HostFixture.h"

#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "sim/table/ClientAutoPlayer.h"
#include "sim/table/TableServer.h"
#include "sim/table/ViewCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sim::testing {

class SimTableFixture : public testsupport::HostFixture {
protected:
    void TearDown() override
    {
        player.reset();
        client.reset();
        session.reset();
        server.reset();
        testsupport::HostFixture::TearDown();
    }

    void open(TableSettings settings, uint16_t chair = 0)
    {
        server = TableServer::create(settings);
        server->attachToEngine();
        server->setRecordViews(true);
        host().sessionMgr().setTableLinkFactory([this](const host::RoomInfo&) { return server; });
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7;
        room->gameId = 230;
        session = host().sessionMgr().makeSession(room);
        session->Connect(0);
        session->SendSitdown(1, chair, "");
        client = TrelMoor::GameClient::create(session, std::make_shared<TrelMoor::GameLogic>());
        checkEveryMessage();
        player = std::make_unique<ClientAutoPlayer>(client);
        client->sendInit();
        director().stepFrames(2);
    }

    // Wraps the client's frame handlers: after each message, the client's state is compared with
    // the server's record for it.
    void checkEveryMessage()
    {
        auto wrap = [this](const char* event, void (TrelMoor::GameClient::*handle)(host::ClientPacket&)) {
            client->RegisterScriptHandler(client->EventType()[event], [this, handle](const host::HostArgs& args) {
                auto packet = args.obj<host::ClientPacket>(0);
                ((*client).*handle)(*packet);
                ++messages;
                ASSERT_FALSE(server->sentViews().empty()) << "a message the server did not record";
                auto expected = server->sentViews().front();
                server->sentViews().pop_front();
                if (expected)
                    expectClientHolds(*expected, "message " + std::to_string(packet->GetSubOpcode()));
            });
        };
        wrap("EVENT_GAME_OPCODE", &TrelMoor::GameClient::handleGameOpcode);
        wrap("EVENT_GAME_SCENE_OPCODE", &TrelMoor::GameClient::handleFrameGameSceneOpcode);
    }

    void expectClientHolds(const ChairView& v, const std::string& where)
    {
        const auto& c = *client;
        const uint16_t me = c.myChair();
        SCOPED_TRACE(where);
        EXPECT_EQ(c.GetGameScene(), v.phase);
        EXPECT_EQ(c.GetBankerChairID(), v.banker);
        EXPECT_EQ(c.GetMainCardValue(), v.levels);
        EXPECT_EQ(c.logic().GetMainColor(), v.trumpColor);
        if (v.levelRank >= 0) {
            EXPECT_EQ(c.logic().GetMainValue(), v.levelRank);
        }
        EXPECT_EQ(c.GetHandCards(me), v.hand);
        EXPECT_EQ(c.GetCallCardChairID(), v.caller);
        EXPECT_EQ(c.GetCallCards(), v.callCards);
        EXPECT_EQ(c.GetFirstOutCardChairId(), v.leader);
        EXPECT_EQ(c.GetTurnOutChairId(), v.turn);
        EXPECT_EQ(c.GetOutCards(), v.trick);
        EXPECT_EQ(c.GetWinScore(), v.points);
        EXPECT_EQ(c.GetWinScoreCards(), v.pointCards);
        EXPECT_EQ(c.GetPunishScore(), v.penalty);
        EXPECT_EQ(ViewDifference(c, v), "");
    }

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

    bool runHands(int hands)
    {
        bool done = runUntil([&] { return server->handsPlayed() >= hands; });
        director().stepFrames(3); // the last messages reach the client
        return done;
    }

    void readyAgain() { client->SendGetReady(); }

    std::shared_ptr<TableServer> server;
    std::shared_ptr<host::FakeRoomSession> session;
    std::shared_ptr<TrelMoor::GameClient> client;
    std::unique_ptr<ClientAutoPlayer> player;
    int messages = 0;
};

} // namespace sim::testing
