// A card table the simulated table server plays, with the real client and the store made and
// bound on the session it serves. After every table message the client and the store have handled,
// the store must hold what the client holds, by seat view.
#pragma once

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
        player = std::make_unique<sim::ClientAutoPlayer>(store()._client);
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

    void expectStoreHoldsClient(const std::string& where)
    {
        GameData& s = store();
        GameClient& c = client();
        SCOPED_TRACE(where);
        auto view = [&](uint16_t chair) { return s.viewOfChair(chair); };
        // While the doubling runs, the client's choices change without an event; the store
        // takes them with the final result.
        const bool doubling = c.GetGameScene() == GameShare::GAME_SCENE_DOUBLE_TIMES;
        for (uint16_t v = 1; v <= 4; ++v) {
            const uint16_t chair = s.chairOfView(v);
            ASSERT_LT(chair, 4);
            EXPECT_EQ(s._handCards[v], c.GetHandCards(chair)) << "hand of view " << v;
            EXPECT_EQ(s._outCards[v], c.GetOutCards()[chair]) << "trick of view " << v;
            EXPECT_EQ(s._userAllOutCards[v], c.GetUserAllOutCards(chair)) << "played cards of view " << v;
            if (!doubling) {
                EXPECT_EQ(s._doubleTimesGameTimes[v], int(c.GetDoubleGameTimes(chair))) << "multiplier of view " << v;
            }
            EXPECT_EQ(s._isDelegate[v], c.GetDelegatedChairid(chair)) << "automatic play of view " << v;
        }
        EXPECT_EQ(s._turnOutViewId, view(c.GetTurnOutChairId()));
        EXPECT_EQ(s._turnWinViewId, view(c.GetTurnWinChairId()));
        EXPECT_EQ(s._bankerViewId, view(c.GetBankerChairID()));
        EXPECT_EQ(s._callCardViewId, view(c.GetCallCardChairID()));
        EXPECT_EQ(s._callCards, c.GetCallCards());
        EXPECT_EQ(s._firstOutViewId, view(c.GetFirstOutCardChairId()));
        EXPECT_EQ(s._winCards, c.GetWinScoreCards());
        EXPECT_EQ(s._mainValue, c.logic().GetMainValue());
        if (!s.isGameEnding()) {
            EXPECT_EQ((std::array<uint8_t, 2>{uint8_t(s._lastMainValue[0]), uint8_t(s._lastMainValue[1])}),
                c.GetMainCardValue());
        }
        EXPECT_EQ(s._bankerMainValue, c.GetBankerMainCardValue());
        EXPECT_EQ(s._playerMainValue, c.GetPlayerMainCardValue());
        // The automatic player buries inside the bottom's event; the client records its choice as
        // the bottom before the burial is announced.
        const int scene = c.GetGameScene();
        if (scene != GameShare::GAME_SCENE_FANZHU && scene != GameShare::GAME_SCENE_HIDECARD) {
            EXPECT_EQ(s._hideCards, c.GetHideCards());
        }
        if (!doubling) {
            EXPECT_EQ(s._gameTimes, c.GetGameTimes());
        }
        EXPECT_EQ(s._winScore, c.GetWinScore());
        EXPECT_EQ(s._punishScore, c.GetPunishScore());
    }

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
