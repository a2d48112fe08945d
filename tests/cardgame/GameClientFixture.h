// A table client on a fresh host stand-in, with every client event recorded and packets written from
// the message records.
#pragma once

#include "ProtocolPackets.h"

#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameOpcode.h"
#include "host/GameFrame.h"
#include "host/fake/Host.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeRoomSession.h"
#include "support/ListenerFailureGuard.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

namespace TrelMoor::testing {

using Bytes = std::vector<uint8_t>;

// A copy of one delivered record with the id of its event. std::any lets a single list hold the
// different record types, and the copy stays readable after the delivery.
struct RaisedEvent {
    int id = 0;
    std::any record;

    // The record read as that event's; nullptr when this is another event.
    template <int Id, typename Payload>
    const Payload* as(GameEvent<Id, Payload>) const
    {
        // The id is compared as well as the type, because any_cast alone could not tell apart two
        // events that share a record type.
        return id == Id ? std::any_cast<Payload>(&record) : nullptr;
    }
};

class GameClientFixture : public ::testing::Test {
protected:
    void SetUp() override { makeClient(0); }

    void makeClient(uint16_t chair)
    {
        // The old client goes before the session and logic it was created with are replaced, so a
        // test can call makeClient again for another seat.
        client.reset();
        auto room = std::make_shared<host::RoomInfo>();
        room->id = 7;
        session = std::make_shared<host::FakeRoomSession>(host, room);
        auto me = std::make_shared<host::RoomUser>();
        me->id = 1001;
        session->setMyself(me);
        // Chairs 0 to 3 are seated; a value such as 0xFFFF leaves the player without a chair.
        if (chair < 4)
            session->seat(1, chair);
        logic = std::make_shared<GameLogic>();
        client = GameClient::create(session, logic);
        events.clear();
        // The generic handler compiles for each event's own record type. Being registered first,
        // the recorder is called ahead of the listeners a test adds.
        GameClientEvent::forEach([this](auto event) {
            client->registerGameEventHandler(event, recorder, [this](const auto& record) {
                events.push_back({decltype(event)::id, record});
            });
        });
    }

    void lookOn()
    {
        session->GetMyself()->status |= host::GameDefine::ROOM_US_LOOKON;
    }

    template <typename Message>
    void send(uint16_t sub, const Message& message)
    {
        // The packet goes straight to the client and not through the host's queue, so state and
        // events can be checked as soon as send returns.
        host::ClientPacket packet = makePacket(sub, message);
        client->handleGameOpcode(packet);
    }

    void sendBody(uint16_t sub, Bytes body = {})
    {
        host::ClientPacket packet(sub, std::move(body));
        client->handleGameOpcode(packet);
    }

    void scene(const TrelMoor::msg::Scene& body)
    {
        // The scene number comes from the same phase as the body, so the two agree.
        client->SetGameScene(body.phase);
        host::ClientPacket packet = makePacket(0, body);
        client->handleFrameGameSceneOpcode(packet);
    }

    // A free-phase scene message, which opens the gate.
    void openGate()
    {
        TrelMoor::msg::Scene body;
        body.phase = 0;
        scene(body);
        events.clear();
    }

    const GameClientState& state() const { return client->state(); }

    std::vector<int> eventIds() const
    {
        std::vector<int> ids;
        for (const auto& e : events)
            ids.push_back(e.id);
        return ids;
    }

    // The record of the last such event; nullptr when none was raised.
    template <int Id, typename Payload>
    const Payload* lastEvent(GameEvent<Id, Payload> event) const
    {
        // Searches from the newest event back. The pointer leads into events, so it must not be
        // used after another message or a clear.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->id == Id)
                return it->as(event);
        return nullptr;
    }

    // The body of the last table request the client handed to the host.
    Bytes lastRequest(uint16_t* sub = nullptr) const
    {
        // Before the first request the result is empty and sub keeps its value; requestCount tells
        // this from a request with an empty body.
        const host::CallRecord* call = host.calls().last("GameFrame", "SendGamePacket");
        if (!call)
            return {};
        auto packet = call->args.obj<host::ClientPacket>(0);
        if (sub)
            *sub = packet->GetSubOpcode();
        return packet->body();
    }
    size_t requestCount() const { return host.calls().count("GameFrame", "SendGamePacket"); }

    // Members are destroyed from last to first: the recorder ends its registrations before the
    // client goes, and the host outlasts the session built on it.
    testsupport::ListenerFailureGuard listenerFailures;
    host::Host host;
    std::shared_ptr<host::FakeRoomSession> session;
    std::shared_ptr<GameLogic> logic;
    std::shared_ptr<GameClient> client;
    std::vector<RaisedEvent> events;
    // Registering this owner again for an event replaces the recording of that event.
    GameEventOwner recorder;
};

} // namespace TrelMoor::testing
