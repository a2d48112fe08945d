// One whole hand played on the table screens: the host enters a practice room and starts the card
// game there, the real table scene and its layers stand against the simulated table server, and
// the player's seat is answered only by taps on the screens (the ready panel's start, a call
// button, the bury suggestion and button, the hint and play buttons, the result's close). All of
// it runs on the driven clock. Every request the screens make is checked byte for byte against
// the table protocol's layout, and after every table message the store holds what the client
// holds.
#include "SimTableSceneFixture.h"
#include "models/StoreHoldsClient.h"

#include "cardgame/CardGameEntry.h"
#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/Print.h"
#include "cardgame/views/EndCardUI.h"
#include "cardgame/views/GameCardsLayer.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameResultLayer.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/views/JiaoZhuUI.h"
#include "cardgame/views/models/GameData.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/network/HttpClient.h"
#include "support/GameDataProbe.h"
#include "support/ScriptedHttpTransport.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "host/ByteArchive.h"
#include "host/ClientPacket.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "sim/table/TableServer.h"
#include "support/HostFixture.h"
#include "support/PrivateUserDefaults.h"
#include "support/StartedHall.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TrelMoor::testing {
namespace {

using Bytes = std::vector<uint8_t>;
namespace E = GameEvents;
namespace GS = GameShare;
namespace Tags = ConstDef::Tags;

Bytes sortedBytes(Bytes cards)
{
    std::sort(cards.begin(), cards.end());
    return cards;
}

// A request body as the table protocol lays it out: [card type], the count (16 bits, low byte
// first), then the position in the hand of each card, the first copy not named yet.
Bytes positionsBody(const Bytes& hand, const Bytes& cards, std::optional<uint8_t> cardType = std::nullopt)
{
    Bytes body;
    if (cardType)
        body.push_back(*cardType);
    body.push_back(uint8_t(cards.size() & 0xFF));
    body.push_back(uint8_t(cards.size() >> 8));
    std::vector<bool> named(hand.size(), false);
    for (uint8_t card : cards) {
        size_t at = 0;
        while (at < hand.size() && (named[at] || hand[at] != card))
            ++at;
        EXPECT_LT(at, hand.size()) << "card " << int(card) << " is not in the hand";
        if (at == hand.size())
            return {};
        named[at] = true;
        body.push_back(uint8_t(at));
    }
    return body;
}

struct HandCase {
    const char* name;
    uint8_t packs;
    uint64_t seed;
    bool playerDeclares;
    bool chaoDiAndDoubling = false;
};

class WholeHandOnScreenTest : public SimTableSceneFixture, public ::testing::WithParamInterface<HandCase> {
protected:
    // The practice room, its table served by the simulated server.
    void enterPracticeRoom(const HandCase& c)
    {
        sim::TableSettings settings;
        settings.packs = c.packs;
        settings.seed = c.seed;
        settings.chaoDi = c.chaoDiAndDoubling;
        settings.doubling = c.chaoDiAndDoubling;
        // Calls are taken for as long as the hand takes to be dealt on screen.
        settings.callSeconds = (c.packs == 3 ? 38 : 25) * 0.4 + 2;
        enterRoom(settings);
        server->onTrick = [this](const sim::TrickRecord& t) { tricks.push_back(t); };
        server->onHand = [this](const sim::HandRecord& h) { hands.push_back(h); };
    }

    // --- what the player sees and touches ---
    Bytes handShown() const { return cardsLayer()->handCardView()->getCards(); }
    Bytes raised() const { return cardsLayer()->handCardView()->getShootedCards(); }
    engine::Widget* layerWidget(std::string_view name) const
    {
        return dynamic_cast<engine::Widget*>(cardsLayer()->widget(name));
    }
    bool shown(std::string_view name) const
    {
        auto* w = layerWidget(name);
        return w && w->isVisibleInTree();
    }
    bool enabled(std::string_view name) const
    {
        auto* w = layerWidget(name);
        return w && w->isEnabled();
    }
    void tapLayerButton(std::string_view name)
    {
        auto* w = layerWidget(name);
        ASSERT_TRUE(w) << name;
        ASSERT_TRUE(w->isVisibleInTree() && w->isEnabled()) << name << " cannot be tapped";
        tap(*w);
    }

    // --- the clock ---
    // Steps the driven clock a frame at a time until done() holds; false when it did not within
    // the limit. Every frame checks that no request went out that the test did not ask for.
    template <typename Condition>
    bool runUntil(Condition done, double limitSeconds)
    {
        for (double t = 0; t < limitSeconds; t += engine::Director::kFrameInterval) {
            watchMessages();
            expectNoUnaskedRequest();
            if (done())
                return true;
            director().step(engine::Director::kFrameInterval);
        }
        return done();
    }

    // Once the client exists, each table message it handles is followed by the store check.
    void watchMessages()
    {
        GameData* data = store();
        if (!data || !data->getClient() || data->getClient().get() == m_watched)
            return;
        m_watched = data->getClient().get();
        auto wrap = [this](const char* event, void (GameClient::*handle)(host::ClientPacket&)) {
            client().RegisterScriptHandler(client().EventType()[event], [this, handle](const host::HostArgs& args) {
                auto packet = args.obj<host::ClientPacket>(0);
                (client().*handle)(*packet);
                ++messages;
                if (packet->GetSubOpcode() == GameOpcode::SUB_S_TURN_END) {
                    m_trickToCheck = trickEnds++;
                    m_framesSinceTrick = 0;
                }
                expectStoreHoldsClient(*store(), client(), "message " + std::to_string(packet->GetSubOpcode()));
            });
        };
        wrap("EVENT_GAME_OPCODE", &GameClient::handleGameOpcode);
        wrap("EVENT_GAME_SCENE_OPCODE", &GameClient::handleFrameGameSceneOpcode);
    }

    // --- requests ---
    std::vector<const host::CallRecord*> requestsSince(uint64_t sequence)
    {
        std::vector<const host::CallRecord*> found;
        for (const auto* call : host().calls().calls("GameFrame", "SendGamePacket"))
            if (call->sequence > sequence)
                found.push_back(call);
        return found;
    }
    void expectNoUnaskedRequest()
    {
        auto extra = requestsSince(m_checkedUpTo);
        for (const auto* call : extra) {
            auto packet = call->args.obj<host::ClientPacket>(0);
            ADD_FAILURE() << "a request the screens were not asked for: " << (packet ? packet->GetSubOpcode() : 0);
            m_checkedUpTo = call->sequence;
        }
    }
    // The one request sent since the last check: its sub-command and body.
    void expectRequest(uint16_t sub, const Bytes& body, const std::string& what)
    {
        auto sent = requestsSince(m_checkedUpTo);
        ASSERT_EQ(sent.size(), 1u) << what;
        m_checkedUpTo = sent.back()->sequence;
        auto packet = sent.back()->args.obj<host::ClientPacket>(0);
        ASSERT_TRUE(packet) << what;
        EXPECT_EQ(packet->GetSubOpcode(), sub) << what;
        EXPECT_EQ(packet->body(), body) << what;
    }


    // --- the hand's steps ---
    // The calling panel's strongest enabled call button, tapped while the player does not hold
    // the standing call and no call of the player waits for its answer.
    void callWhenPossible()
    {
        auto* panel = dynamic_cast<JiaoZhuUI*>(cardsLayer()->slot(GameCardsLayer::TAG_UI_CALLCOLOR));
        if (!panel || !panel->isVisibleInTree() || m_callPending || store()->callCardViewId() == 1)
            return;
        for (int k = 6; k >= 1; --k) {
            auto* area = panel->touchArea(k);
            if (!area || !panel->isButtonEnabled(k) || !panel->isButtonShown(k) || !area->isVisibleInTree())
                continue;
            const Bytes cards = client().BuildCallCards(uint8_t(k));
            const Bytes body = positionsBody(client().GetHandCards(me()), cards);
            tap(*area);
            expectRequest(GameOpcode::SUB_C_CALL_CARD, body, "the call of button " + std::to_string(k));
            m_callPending = true;
            m_callsPending = countPosts(E::E_EVENT_CALL_CARD.id);
            ++callsTapped;
            return;
        }
    }
    void noteCallAnswers()
    {
        if (m_callPending && countPosts(E::E_EVENT_CALL_CARD.id) > m_callsPending)
            m_callPending = false;
    }

    // The player's re-grab turn: the panel's cancel button passes.
    void passTheReGrabWhenAsked(size_t& answered)
    {
        if (client().GetGameScene() != GS::GAME_SCENE_CHAODI || store()->chaodiViewId() != 1)
            return;
        const size_t turns = countPosts(E::EVENT_CHAODI_PLAYER.id);
        if (turns <= answered)
            return;
        auto* panel = dynamic_cast<JiaoZhuUI*>(cardsLayer()->slot(GameCardsLayer::TAG_UI_CALLCOLOR));
        if (!panel || !panel->isVisibleInTree() || !panel->isButtonShown(JiaoZhuUI::kCancel))
            return;
        tap(*panel->touchArea(JiaoZhuUI::kCancel));
        expectRequest(GameOpcode::SUB_C_CHAODI, Bytes{0, 0}, "the re-grab pass");
        answered = turns;
    }
    // The doubling panel's no-double button.
    bool declineTheDoublingWhenAsked()
    {
        auto* panel = cardsLayer()->slot(GameCardsLayer::TAG_UI_DOUBLE);
        if (!panel || !panel->isVisibleInTree())
            return false;
        auto button = panel->findDescendantByName("btn_nodouble");
        auto* widget = dynamic_cast<engine::Widget*>(button.get());
        if (!widget || !widget->isVisibleInTree() || !widget->isEnabled())
            return false;
        tap(*widget);
        expectRequest(GameOpcode::SUB_C_DOUBLE_TIMES, Bytes{0, 0}, "no double");
        return true;
    }

    // The hint raises its first candidate; the play button sends it.
    void playWithHint()
    {
        auto layer = cardsLayer();
        const Bytes hand = store()->handCards()[1];
        EXPECT_EQ(sortedBytes(handShown()), sortedBytes(hand)) << "the hand widget shows the store's hand";
        EXPECT_EQ(hand, client().GetHandCards(me()));
        ASSERT_FALSE(layer->_tipCardsTab.empty()) << "a hint for every turn";
        const Bytes candidate = layer->_tipCardsTab.front();
        tapLayerButton("btn_tip");
        ASSERT_EQ(sortedBytes(raised()), sortedBytes(candidate)) << "the hint raises its first candidate";
        ASSERT_TRUE(enabled("btn_outCard")) << "the hint's cards may be played";
        Bytes play = raised();
        client().logic().SortCards(play, false);
        const Bytes body = positionsBody(hand, play, uint8_t(client().logic().GetCardsType(play)));
        tapLayerButton("btn_outCard");
        expectRequest(GameOpcode::SUB_C_OUT_CARD, body, "play " + std::to_string(plays + 1));
        ++plays;
        m_playPending = true;
        m_handBeforePlay = hand.size();
    }
    bool myTurnIsShown() const
    {
        GameData* data = store();
        auto layer = cardsLayer();
        return data && layer && client().GetGameScene() == GS::GAME_SCENE_PLAY && data->turnOutViewId() == 1
            && shown("btn_tip") && shown("btn_outCard") && layer->_canOutcard;
    }
    void notePlayAnswers()
    {
        if (m_playPending && store()->handCards()[1].size() < m_handBeforePlay)
            m_playPending = false;
    }
    // Two frames after the client handled a trick's end, the four rows still show its plays.
    void checkClosedTrick()
    {
        if (!m_trickToCheck || ++m_framesSinceTrick < 2)
            return;
        const size_t index = *m_trickToCheck;
        m_trickToCheck.reset();
        ASSERT_LT(index, tricks.size());
        const sim::TrickRecord& t = tricks[index];
        for (uint16_t chair = 0; chair < 4; ++chair) {
            auto* row = cardsLayer()->outCardView(viewOfChair(chair));
            ASSERT_TRUE(row);
            EXPECT_EQ(sortedBytes(row->getCards()), sortedBytes(t.plays[chair])) << "trick " << index + 1 << ", chair " << chair;
        }
        ++tricksSeen;
    }

    std::vector<sim::TrickRecord> tricks;
    std::vector<sim::HandRecord> hands;
    int messages = 0;
    size_t trickEnds = 0;
    size_t tricksSeen = 0;
    int plays = 0;
    int callsTapped = 0;
    bool m_playPending = false;

private:
    GameClient* m_watched = nullptr;
    uint64_t m_checkedUpTo = 0;
    bool m_callPending = false;
    size_t m_callsPending = 0;
    size_t m_handBeforePlay = 0;
    std::optional<size_t> m_trickToCheck;
    int m_framesSinceTrick = 0;
};

TEST_P(WholeHandOnScreenTest, OneHandIsPlayedOnTheTableScreens)
{
    const HandCase& c = GetParam();
    const size_t each = c.packs == 3 ? 38 : 25;
    const size_t bottom = c.packs == 3 ? 10 : 8;
    enterPracticeRoom(c);

    // Entering: the scene sits the player down; the table's state arrives and the ready panel shows.
    ASSERT_TRUE(runUntil([&] { return countPosts(E::EVENT_FRAME_INIT_COMPLETE.id) > 0; }, 5)) << "the table never came";
    ASSERT_TRUE(gameScene());
    ASSERT_TRUE(cardsLayer());
    expectStoreHoldsClient(*store(), client(), "the table's state after entering");
    EXPECT_EQ(host().calls().count("RoomSession", "SendSitdown"), 1u);
    ASSERT_EQ(host().calls().count("GameFrame", "SendFrameInit"), 1u);
    EXPECT_EQ(host().calls().last("GameFrame", "SendFrameInit")->args.obj<host::ClientPacket>(1)->body(), Bytes{1});
    auto* ready = sceneChild(Tags::UI_PANEL_READY);
    ASSERT_TRUE(ready);
    ASSERT_TRUE(ready->isVisibleInTree());
    auto start = ready->findDescendantByName("btn_ready");
    ASSERT_TRUE(start && start->isVisibleInTree());

    // The table's one-time tip (chao di, else no shuffling) covers the table until it is tapped away.
    auto* once = sceneChild(Tags::GAME_TIP_ONCE);
    ASSERT_TRUE(once);
    ASSERT_TRUE(once->isVisibleInTree());
    auto tipPage = once->findDescendantByName(c.chaoDiAndDoubling ? "layout_score2" : "layout_score3");
    ASSERT_TRUE(tipPage);
    EXPECT_TRUE(tipPage->isVisibleInTree());
    tap(*start);
    EXPECT_FALSE(once->isVisible()) << "the first tap closes the tip";
    EXPECT_EQ(host().calls().count("GameFrame", "SendGetReady"), 0u);

    tap(*start);
    EXPECT_EQ(host().calls().count("GameFrame", "SendGetReady"), 1u);
    ASSERT_TRUE(runUntil([&] { return countPosts(E::EVENT_GAME_START.id) > 0; }, 5)) << "the deal never started";
    EXPECT_FALSE(start->isVisibleInTree()) << "no ready button during the deal";

    // The deal arrives card by card, and the player calls with the calling panel.
    std::vector<size_t> counts;
    ASSERT_TRUE(runUntil([&] {
        const bool calling = client().GetGameScene() == GS::GAME_SCENE_SENDCARDS || client().GetGameScene() == GS::GAME_SCENE_FANZHU;
        if (calling && cardsLayer()->_hideCardViewID == GameCardsLayer::kInvalidView) {
            const size_t n = handShown().size();
            if (counts.empty() || counts.back() != n)
                counts.push_back(n);
            noteCallAnswers();
            // The player looks at the whole hand before calling.
            if (n == each)
                callWhenPossible();
        }
        // The client meets no burying scene: the bottom given to a seat opens the bury view.
        return cardsLayer()->_hideCardViewID != GameCardsLayer::kInvalidView;
    }, 60)) << "the calls never closed: server phase " << server->phase() << ", client scene " << client().GetGameScene()
             << ", " << counts.size() << " hand sizes seen, " << callsTapped << " calls tapped; " << serverLog();
    ASSERT_FALSE(counts.empty());
    std::vector<size_t> oneByOne;
    for (size_t n = counts.front(); n <= each; ++n)
        oneByOne.push_back(n);
    EXPECT_LE(counts.front(), 1u);
    EXPECT_EQ(counts, oneByOne) << "one card at a time";
    EXPECT_GE(callsTapped, 1) << "the player called with an enabled button";

    // The bury.
    director().stepFrames(2);
    GameData& data = *store();
    const bool playerDeclares = data.bankerViewId() == 1;
    ASSERT_EQ(playerDeclares, c.playerDeclares) << "the seed's declarer";
    if (playerDeclares) {
        EXPECT_EQ(handShown().size(), each + bottom);
        EXPECT_EQ(sortedBytes(handShown()), sortedBytes(client().GetHandCards(me())));
        ASSERT_TRUE(shown("btn_autohideCard"));
        ASSERT_TRUE(shown("btn_hideCard"));
        EXPECT_FALSE(enabled("btn_hideCard")) << "nothing raised yet";
        tapLayerButton("btn_autohideCard");
        director().stepFrames(1);
        EXPECT_EQ(sortedBytes(raised()), sortedBytes(client().TipHideCard()));
        ASSERT_TRUE(enabled("btn_hideCard"));
        const Bytes buried = raised();
        const Bytes body = positionsBody(client().GetHandCards(me()), buried);
        tapLayerButton("btn_hideCard");
        expectRequest(GameOpcode::SUB_C_HIDE_CARDS, body, "the bury");
    } else {
        EXPECT_FALSE(shown("btn_hideCard"));
        EXPECT_EQ(handShown().size(), each);
        auto* strip = sceneChild(Tags::GAME_PLAY_STATUS);
        ASSERT_TRUE(strip);
        auto discard = strip->findDescendantByName("img_discard");
        ASSERT_TRUE(discard);
        EXPECT_TRUE(discard->isVisibleInTree()) << "the strip says the declarer buries";
    }
    // On a chao-di table with doubling the player passes each re-grab turn with the panel's
    // cancel button and does not double.
    size_t chaoDiTurnsAnswered = 0;
    bool doublingAnswered = false;
    ASSERT_TRUE(runUntil([&] {
        if (c.chaoDiAndDoubling) {
            passTheReGrabWhenAsked(chaoDiTurnsAnswered);
            if (!doublingAnswered)
                doublingAnswered = declineTheDoublingWhenAsked();
        }
        return client().GetGameScene() == GS::GAME_SCENE_PLAY;
    }, 120)) << "the bury never ended; " << serverLog();
    if (c.chaoDiAndDoubling) {
        EXPECT_GE(chaoDiTurnsAnswered, 1u) << "the player had a re-grab turn";
        EXPECT_TRUE(doublingAnswered) << "the player answered the doubling";
    }
    director().stepFrames(2);
    EXPECT_EQ(handShown().size(), each);
    EXPECT_EQ(sortedBytes(handShown()), sortedBytes(client().GetHandCards(me())));

    // Trick after trick with the hint and the play button, until every hand is empty.
    ASSERT_TRUE(runUntil([&] {
        notePlayAnswers();
        checkClosedTrick();
        if (!m_playPending && myTurnIsShown())
            playWithHint();
        return !hands.empty();
    }, 900)) << "the hand did not end; " << tricks.size() << " tricks, " << plays << " plays";
    EXPECT_EQ(size_t(plays), tricks.size()) << "one play of the player in every trick";
    size_t played = 0;
    for (const auto& t : tricks)
        played += t.plays[me()].size();
    EXPECT_EQ(played, each);
    EXPECT_EQ(server->refusedPlayerPlays(), 0);
    EXPECT_EQ(server->refusedRobotPlays(), 0);
    EXPECT_EQ(serverLog().find("refused"), std::string::npos) << "the table refused nothing the screens sent: " << serverLog();
    director().stepFrames(3);
    EXPECT_EQ(trickEnds, tricks.size());
    EXPECT_GE(tricksSeen + 1, tricks.size()) << "every trick but the last was seen on the table";
    EXPECT_TRUE(data.handCards()[1].empty());
    // The client knows no other seat's cards; on chao-di tables a seat that held the bottom keeps
    // its face-down record (only the player's own bury leaves the hand), elsewhere none stays.
    for (uint16_t v = 2; v <= 4; ++v) {
        const Bytes& left = data.handCards()[v];
        EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](uint8_t card) { return card == 0; })) << "view " << v;
        if (!c.chaoDiAndDoubling) {
            EXPECT_TRUE(left.empty()) << "view " << v;
        }
    }
    EXPECT_TRUE(handShown().empty());
    for (uint16_t chair = 0; chair < 4; ++chair)
        EXPECT_TRUE(server->handOf(chair).empty());

    // The end cards, then the result with the server's scores; closing it.
    ASSERT_TRUE(runUntil([&] { return sceneChild(Tags::END_CARD_UI) != nullptr; }, 5)) << "no end cards";
    auto* endCards = dynamic_cast<EndCardUI*>(sceneChild(Tags::END_CARD_UI));
    ASSERT_TRUE(endCards);
    EXPECT_EQ(sortedBytes(endCards->row()->getCards()), sortedBytes(client().GetHideCards())) << "the buried bottom";
    EXPECT_EQ(client().GetHideCards().size(), bottom);
    ASSERT_TRUE(runUntil([&] { return sceneChild(Tags::GAME_RESULT_LAYER) != nullptr; }, 5)) << "no result";
    auto* result = sceneChild(Tags::GAME_RESULT_LAYER);
    director().stepFrames(1);
    // Each seat's amount first, as the server scored it.
    const sim::HandRecord& hand = hands.front();
    auto amountText = [](int64_t score) { return (score > 0 ? "." : "/") + std::to_string(score); };
    for (uint16_t chair = 0; chair < 4; ++chair) {
        const uint16_t v = viewOfChair(chair);
        const int32_t score = hand.scores[chair];
        const std::string name = std::string(score > 0 ? "label_wingold" : "label_lostgold") + std::to_string(v);
        auto label = result->findDescendantByName(name);
        ASSERT_TRUE(label) << name;
        EXPECT_TRUE(label->isVisibleInTree()) << name;
        auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(label);
        ASSERT_TRUE(atlas) << name;
        EXPECT_EQ(atlas->getString(), amountText(score)) << "view " << v;
    }
    // Then the win or lose panel with the player's own amount, and its details.
    director().advance(1.6);
    const bool won = hand.scores[me()] > 0;
    auto panel = result->findDescendantByName(won ? "Panel_win" : "Panel_lose");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisibleInTree()) << (won ? "won" : "lost");
    auto own = std::dynamic_pointer_cast<engine::TextAtlas>(panel->findDescendantByName("wealth_atlas"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getString(), amountText(hand.scores[me()]));
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE.id), 0u);
    auto close = result->findDescendantByName("btn_close");
    ASSERT_TRUE(close);
    tap(*close);
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE.id), 1u);
    director().stepFrames(2);
    EXPECT_FALSE(sceneChild(Tags::GAME_RESULT_LAYER));
    expectNoUnaskedRequest();

    // Leaving: the menu opens, and its exit asks first; its OK stands the player up, and the answer ends the
    // card game's app.
    auto* menu = sceneChild(Tags::MENU_LAYER);
    ASSERT_TRUE(menu);
    auto exit = menu->findDescendantByName("btn_exit");
    ASSERT_TRUE(exit);
    auto down = menu->findDescendantByName("btn_down");
    ASSERT_TRUE(down);
    tap(*down);
    ASSERT_TRUE(exit->isVisibleInTree()) << "the menu opened";
    tap(*exit);
    auto box = gameScene()->getChildByName("MessageBoxLayer");
    ASSERT_TRUE(box) << "the exit asks first";
    auto ok = box->findDescendantByName("ok_btn");
    ASSERT_TRUE(ok);
    tap(*ok);
    EXPECT_EQ(host().calls().count("GameFrame", "SendSafeStandUp"), 1u);
    ASSERT_TRUE(runUntil([&] { return host().calls().count("GameAppRuntime", "Exit") > 0; }, 2)) << "the app did not exit";
    EXPECT_FALSE(host().sessionMgr().find(kRoomId) && host().sessionMgr().find(kRoomId)->GetTable()) << "off the table";
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeHandOnScreenTest,
    ::testing::Values(HandCase{"ThePlayerDeclares", 2, 16, true}, HandCase{"ARobotDeclares", 2, 3, false},
        HandCase{"ThreePacks", 3, 1, true}, HandCase{"ChaoDiAndDoubling", 2, 3, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace TrelMoor::testing
