// The card table in the play phase, rebuilt from a snapshot through the real client and store:
// the player on chair 0 at level 2 with spades trump, the other three seated holding 25 cards
// each; plays arrive as table messages and the player taps cards of the hand.
#pragma once

#include "CardTableFixture.h"

#include <optional>
#include <utility>

namespace TrelMoor::testing {

// What the snapshot holds beyond the fixed part.
struct PlayTable {
    Bytes hand;
    TrelMoor::msg::PerChair<Bytes> trick{};
    uint16_t leader = 0;
    uint16_t turn = 0;
    uint8_t turnSecondsPassed = 0;
    bool delegated = false;
    bool friendRoom = false;
    // A scene head of the table's own (tools, ...), sent before the rebuild completes.
    std::optional<TrelMoor::msg::SceneHead> head;
};

class PlayTableFixture : public CardTableFixture {
protected:
    // Chair 3 has led `lead`; the player holds `hand` and follows.
    static PlayTable following(Bytes hand, Bytes lead)
    {
        PlayTable t;
        t.hand = std::move(hand);
        t.trick[3] = std::move(lead);
        t.leader = 3;
        return t;
    }
    // Chair 1 is to lead a new trick; the player holds `hand`.
    static PlayTable chairOneLeads(Bytes hand)
    {
        PlayTable t;
        t.hand = std::move(hand);
        t.turn = 1;
        t.leader = 1;
        return t;
    }

    // The play scene from the snapshot; the turn starts 1.5 s after the rebuild.
    void openPlay(const PlayTable& t, bool waitForTurn = true)
    {
        Table table;
        table.chair = 0;
        openTable(table);
        for (uint16_t c = 1; c < 4; ++c)
            store().setUserData(store().viewOfChair(c), seatOther(c, 100 + c));
        session->GetMyself()->status |= host::GameDefine::ROOM_US_PLAY;
        makeLayer();
        onLayerMade();
        TrelMoor::msg::Scene scene;
        scene.phase = GS::GAME_SCENE_PLAY;
        scene.outCardTime = 30;
        scene.banker = 0;
        scene.mainColor = 0x40;
        scene.handCards[0] = t.hand;
        for (uint16_t c = 1; c < 4; ++c)
            scene.handCardCount[c] = 25;
        scene.delegated[0] = t.delegated;
        TrelMoor::msg::ScenePlayPart play;
        play.bottom = Bytes(8, 0x11);
        play.outCards = t.trick;
        play.firstOutChair = t.leader;
        play.turnOutChair = t.turn;
        play.turnSecondsPassed = t.turnSecondsPassed;
        scene.play = play;
        sceneMessage(scene);
        if (t.head)
            tableMessage(GameOpcode::SUB_S_SCENE_HEAD, *t.head);
        if (t.friendRoom) {
            TrelMoor::msg::SceneHead head;
            head.boxMode = true;
            tableMessage(GameOpcode::SUB_S_SCENE_HEAD, head);
        }
        frameEvent("FRAME_INIT_COMPLETE");
        if (waitForTurn)
            director().step(1.51);
        posts.clear();
    }
    // Runs once the card table layer is on the scene, before the snapshot arrives: views that
    // must hear the rebuild are made here.
    virtual void onLayerMade() {}

    void play(uint16_t chair, uint8_t type, Bytes cards, uint16_t next)
    {
        tableMessage(GameOpcode::SUB_S_OUT_CARD, TrelMoor::msg::OutCard{chair, type, std::move(cards), next, std::nullopt});
    }

    // A tap on the first card of that byte in the hand, raised or not.
    void tapCard(uint8_t card) { tapFirst(card, false); }
    // A tap on the first card of that byte still down in the hand.
    void tapLoweredCard(uint8_t card) { tapFirst(card, true); }

private:
    void tapFirst(uint8_t card, bool loweredOnly)
    {
        auto& view = *layer->handCardView();
        for (int i = 0; i < view.getCardCount(); ++i) {
            auto sprite = view.getCardSprite(i);
            if (sprite->getCard() != card || (loweredOnly && sprite->isShooted()))
                continue;
            // The visible strip of a card is its left edge.
            const engine::Vec2 at = view.convertToWorldSpace(sprite->getPosition());
            events().tap({at.x - view.getCardWidth() / 2 + 8, at.y});
            director().stepFrames(1);
            return;
        }
        ADD_FAILURE() << "no " << (loweredOnly ? "lowered " : "") << "card " << int(card) << " in the hand";
    }
};

} // namespace TrelMoor::testing
