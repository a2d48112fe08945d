// Friend rooms end to end, from the hall on the simulated servers: a four-deal private table
// created in the private-table lobby and played with three robots. After a deal, a robot's request
// to dismiss it is refused by the player, the player's own is refused by a robot and then agreed,
// and the records panel of the dissolved room leads back to the lobby; a series played to its end
// opens the records panel on the ranking.
#include "ClientSessionFixture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/FriendAchLayer.h"
#include "cardgame/views/FriendDismissLayer.h"
#include "cardgame/views/GameScene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/ConfigIds.h"
#include "hall/ui/GameBoxHallScene.h"
#include "hall/ui/GameBoxLayer.h"
#include "host/GameTable.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"
#include "host/fake/Host.h"
#include "sim/lobby/SimLobby.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace {

namespace Tags = TrelMoor::ConstDef::Tags;
constexpr uint32_t kPrivateRoom = 21;

class FriendRoomSessionTest : public testsupport::ClientSessionFixture {
protected:
    static void tap(const engine::Node& node) { ASSERT_TRUE(app::tapWhereShown(node)) << node.getName() << " shows nowhere"; }
    // Driven seconds, a tenth at a time, until `done` or the limit.
    static bool playUntil(const std::function<bool()>& done, double limit = 1800)
    {
        const double end = director().getTotalTime() + limit;
        while (!done() && director().getTotalTime() < end)
            director().advance(0.1);
        return done();
    }
    static std::shared_ptr<TrelMoor::GameScene> table() { return std::dynamic_pointer_cast<TrelMoor::GameScene>(running()); }
    template <class T>
    static std::shared_ptr<T> layer(int tag)
    {
        auto scene = running();
        return scene ? std::dynamic_pointer_cast<T>(scene->getChildByTag(tag)) : nullptr;
    }
    static std::shared_ptr<engine::Node> shown(const std::string& name)
    {
        auto scene = running();
        auto node = scene ? scene->findDescendantByName(name) : nullptr;
        return node && node->isVisibleInTree() ? node : nullptr;
    }
    static std::string textOf(const std::string& name, std::shared_ptr<engine::Node> in = nullptr)
    {
        if (!in)
            in = running();
        auto text = std::dynamic_pointer_cast<engine::Text>(in ? in->findDescendantByName(name) : nullptr);
        return text ? text->getString() : "<no text " + name + ">";
    }
    // A tab of the records panel, tapped; its list.
    std::shared_ptr<engine::ListView> openTab(const std::shared_ptr<engine::Node>& records, const char* button, const char* list)
    {
        auto tab = records->findDescendantByName(button);
        EXPECT_TRUE(tab) << button;
        if (!tab || !app::tapWhereShown(*tab))
            return nullptr;
        director().stepFrames(2);
        auto rows = std::dynamic_pointer_cast<engine::ListView>(records->findDescendantByName(list));
        return rows && rows->isVisibleInTree() ? rows : nullptr;
    }
    // One row a deal: each chair's name and score of that deal.
    void expectDealRows(const std::shared_ptr<engine::Node>& records)
    {
        auto rows = openTab(records, "btn_ach", "list_ach");
        ASSERT_TRUE(rows) << "the records tab";
        ASSERT_EQ(rows->getItems().size(), m_scores.size()) << "a row a deal";
        for (size_t deal = 0; deal < m_scores.size(); ++deal) {
            const auto& row = rows->getItems()[deal];
            EXPECT_EQ(textOf("row_num", row), std::to_string(deal + 1));
            for (uint16_t chair = 0; chair < 4; ++chair) {
                const std::string column = std::to_string(chair + 1);
                EXPECT_EQ(textOf("name_" + column, row), m_names[chair]) << "deal " << deal + 1;
                EXPECT_EQ(textOf("score_" + column, row), std::to_string(m_scores[deal][chair])) << "deal " << deal + 1;
            }
        }
    }

    // The lobby-only edition's login leads to the private-table lobby; a table of four deals is
    // created there and the table server seats the player at it.
    void createFourDealTable()
    {
        m_client->host().configMgr().uint32Configs[int(hall::ConfigUInt32Values::CONFIG_UINT32_UI_BEHAVE)] = 1;
        auto guest = running()->findDescendantByName("guest_login_btn");
        ASSERT_TRUE(guest);
        tap(*guest);
        ASSERT_TRUE(waitFor([] { return running()->getName() == "GameBoxHallScene"; }));
        director().advance(0.5);
        auto lobby = std::dynamic_pointer_cast<hall::GameBoxHallScene>(running());
        ASSERT_TRUE(lobby);
        tap(*lobby->gamePanel()->findDescendantByName("create_game_box_btn"));
        director().advance(0.5);
        std::shared_ptr<hall::GameBoxLayer> dialog;
        for (const auto& child : lobby->getChildren())
            if (auto d = std::dynamic_pointer_cast<hall::GameBoxLayer>(child))
                dialog = d;
        ASSERT_TRUE(dialog && dialog->ruleLayer());
        tap(*dialog->findDescendantByName("round_checkBox_1"));
        tap(*dialog->findDescendantByName("create_btn"));
        ASSERT_TRUE(playUntil([] { return table() != nullptr; }, 10)) << "the table scene runs";
        const auto* create = m_client->host().calls().last("PlazaController", "tryCreateGameBox");
        ASSERT_TRUE(create);
        EXPECT_EQ(create->args.i(1), 4) << "the series asked for";
        m_server = m_client->lobby().tableOf(kPrivateRoom);
        ASSERT_TRUE(m_server);
        ASSERT_EQ(m_server->series().rounds(), 4u);
        m_code = m_server->boxId();
        m_server->onHand = [this](const sim::HandRecord& hand) { m_scores.push_back(hand.scores); };
        auto session = m_client->host().sessionMgr().find(kPrivateRoom);
        ASSERT_TRUE(session && session->GetTable());
        for (uint16_t chair = 0; chair < 4; ++chair) {
            ASSERT_TRUE(session->GetTable()->GetChair(chair));
            m_names[chair] = session->GetTable()->GetChair(chair)->GetNickName();
        }
        director().advance(1);
        // The first visit shows the room's rules once; the player closes them.
        auto rules = layer<TrelMoor::FriendAchLayer>(Tags::LAYER_FRIENDRULE);
        ASSERT_TRUE(rules) << "the rules of a first friend room";
        EXPECT_EQ(rules->mode(), TrelMoor::FriendAchLayer::Mode::None);
        tap(*rules->findDescendantByName("btn_close"));
        director().advance(0.5);
        ASSERT_FALSE(layer<TrelMoor::FriendAchLayer>(Tags::LAYER_FRIENDRULE));
        // The info bar names the room and its series.
        EXPECT_EQ(textOf("label_roomid"), std::to_string(m_server->boxId()));
        EXPECT_EQ(textOf("lable_max_round"), "4");
        m_server->setPlayerAuto(true);
    }
    // The ready panel's ready button, then the deal played by the server for the player, to the
    // close of its result.
    void playADeal()
    {
        const int before = m_server->handsPlayed();
        // On a first visit the first tap closes the table's one-time tip.
        for (int i = 0; i < 3 && m_server->handsPlayed() == before && !m_server->handRunning(); ++i) {
            auto panel = running()->getChildByName("ReadyPanel");
            auto ready = panel ? panel->findDescendantByName("btn_ready") : nullptr;
            ready = ready && ready->isVisibleInTree() ? ready : nullptr;
            ASSERT_TRUE(ready) << "the friend room's ready button";
            tap(*ready);
            director().advance(0.5);
        }
        ASSERT_TRUE(playUntil([&] { return m_server->handsPlayed() == before + 1; })) << "the deal ends";
        // The bottom cards show first, then the result; the player closes it.
        auto result = [] { return running()->getChildByTag(Tags::GAME_RESULT_LAYER); };
        ASSERT_TRUE(playUntil([&] { return result() && !result()->getChildren().empty(); }, 60)) << "the deal's result";
        director().advance(2);
        auto close = result()->findDescendantByName("btn_close");
        ASSERT_TRUE(close);
        tap(*close);
        ASSERT_TRUE(playUntil([&] { return !result(); }, 10)) << "its result closes";
        director().advance(3); // the ready panel looks again 2 s after the bottom cards' pop-up
    }
    void askToDismissThroughTheMenu()
    {
        auto pullDown = shown("btn_down");
        ASSERT_TRUE(pullDown) << "the table menu";
        tap(*pullDown);
        director().advance(0.5);
        auto dismiss = shown("btn_diss");
        ASSERT_TRUE(dismiss) << "the friend room's dismiss button";
        const size_t asked = m_client->host().calls().count("GameFrame", "SendStandUpReq");
        tap(*dismiss);
        director().stepFrames(2);
        auto box = running()->getChildByName("MessageBoxLayer");
        ASSERT_TRUE(box) << "the table asks first";
        tap(*box->getChildByName("ok_btn"));
        director().stepFrames(3);
        const auto* request = m_client->host().calls().last("GameFrame", "SendStandUpReq");
        ASSERT_EQ(m_client->host().calls().count("GameFrame", "SendStandUpReq"), asked + 1);
        EXPECT_EQ(request->args.s(0), "玩家" + m_client->host().myself().GetNickname() + "申请解散包厢");
        // The menu stays open over the table until the player closes it.
        auto up = shown("btn_up");
        ASSERT_TRUE(up) << "the open menu's close toggle";
        tap(*up);
        director().advance(0.5);
    }
    // The words at a seat's chat bubble.
    static bool seatSays(const std::string& words)
    {
        auto seats = running()->getChildByName("PlayersLayer");
        bool found = false;
        std::function<void(const engine::Node&)> look = [&](const engine::Node& node) {
            if (auto text = dynamic_cast<const engine::Text*>(&node); text && node.isVisibleInTree() && text->getString() == words)
                found = true;
            for (const auto& child : node.getChildren())
                look(*child);
        };
        if (seats)
            look(*seats);
        return found;
    }
    // The records panel's again button, shown, leaves the table: the lobby returns.
    void againLeadsBackToTheLobby(const std::shared_ptr<engine::Node>& records)
    {
        auto again = records->findDescendantByName("btn_again");
        ASSERT_TRUE(again && again->isVisibleInTree()) << "the again button";
        tap(*again);
        ASSERT_TRUE(playUntil([] { return running()->getName() == "GameBoxHallScene"; }, 10)) << "the lobby returns";
    }

    std::shared_ptr<sim::TableServer> m_server;
    std::vector<std::array<int32_t, 4>> m_scores; // each deal's, by chair
    std::array<std::string, 4> m_names;          // by chair
    uint32_t m_code = 0;                         // the room's
};

TEST_F(FriendRoomSessionTest, AfterADealTheVotesAreRefusedThenAgreedAndTheRecordsLeadBackToTheLobby)
{
    ASSERT_NO_FATAL_FAILURE(createFourDealTable());
    ASSERT_NO_FATAL_FAILURE(playADeal());
    EXPECT_EQ(m_server->series().played(), 1u);

    // A robot asks; the player is asked, with the clock, and refuses.
    m_server->robotAsksDismiss();
    director().stepFrames(3);
    auto vote = layer<TrelMoor::FriendDismissLayer>(Tags::LAYER_FRIENDDISMISS);
    ASSERT_TRUE(vote) << "the vote opens";
    EXPECT_TRUE(vote->voting());
    tap(*vote->findDescendantByName("btn_refuse"));
    director().stepFrames(3);
    const auto* answer = m_client->host().calls().last("GameFrame", "SendStandUpAns");
    ASSERT_TRUE(answer) << "the player's answer is sent";
    EXPECT_EQ(answer->args.i(0), m_server->playerChair());
    EXPECT_FALSE(answer->args.b(1)) << "a refusal";
    EXPECT_FALSE(running()->getChildByTag(Tags::LAYER_FRIENDDISMISS)) << "a refusal closes the vote";
    EXPECT_TRUE(seatSays("玩家" + m_client->host().myself().GetNickname() + "离开了房间")) << "the refusal shows at the player's seat";
    EXPECT_EQ(m_server->boxId(), m_server->series().code()) << "the table stays";
    director().advance(6);

    // The player asks; a robot refuses, and its seat says so.
    m_server->setRobotRefuses(true);
    ASSERT_NO_FATAL_FAILURE(askToDismissThroughTheMenu());
    EXPECT_FALSE(running()->getChildByTag(Tags::LAYER_FRIENDDISMISS));
    const int refuser = m_server->playerChair() == 0 ? 1 : 0; // the first robot in chair order
    EXPECT_TRUE(seatSays("玩家机器人" + std::to_string(refuser + 1) + "离开了房间"));
    ASSERT_TRUE(table()) << "refused: the table plays on";
    EXPECT_FALSE(running()->getChildByTag(Tags::LAYER_FRIENDRULE));
    director().advance(6);

    // Asked again, every robot agrees: the room's records open in their dismiss mode.
    m_server->setRobotRefuses(false);
    ASSERT_NO_FATAL_FAILURE(askToDismissThroughTheMenu());
    EXPECT_FALSE(m_server->series().active()) << "the lobby ended the table";
    auto records = layer<TrelMoor::FriendAchLayer>(Tags::LAYER_FRIENDRULE);
    ASSERT_TRUE(records) << "the records panel";
    EXPECT_EQ(records->mode(), TrelMoor::FriendAchLayer::Mode::Dismiss);
    EXPECT_EQ(records->tab(), TrelMoor::FriendAchLayer::kRuleLayer);
    EXPECT_FALSE(running()->getChildByTag(Tags::LAYER_FRIENDDISMISS)) << "the vote closed with it";
    EXPECT_EQ(textOf("room_id", records), std::to_string(m_code)) << "the rules tab names the room";
    ASSERT_EQ(m_scores.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(expectDealRows(records));
    ASSERT_NO_FATAL_FAILURE(againLeadsBackToTheLobby(records));
}

TEST_F(FriendRoomSessionTest, ASeriesPlayedToItsEndOpensTheRecordsOnTheRanking)
{
    ASSERT_NO_FATAL_FAILURE(createFourDealTable());
    for (int deal = 1; deal <= 3; ++deal) {
        ASSERT_NO_FATAL_FAILURE(playADeal());
        EXPECT_FALSE(running()->getChildByTag(Tags::LAYER_FRIENDRULE)) << "no records panel after deal " << deal;
    }
    ASSERT_NO_FATAL_FAILURE(playADeal());
    EXPECT_FALSE(m_server->series().active()) << "the last deal ended the table";
    auto records = layer<TrelMoor::FriendAchLayer>(Tags::LAYER_FRIENDRULE);
    ASSERT_TRUE(records) << "the series' records";
    EXPECT_EQ(records->mode(), TrelMoor::FriendAchLayer::Mode::Result);
    EXPECT_EQ(records->tab(), TrelMoor::FriendAchLayer::kRankLayer);
    auto ranking = std::dynamic_pointer_cast<engine::ListView>(records->findDescendantByName("list_rank"));
    ASSERT_TRUE(ranking && ranking->isVisibleInTree());
    ASSERT_EQ(ranking->getItems().size(), 4u);
    ASSERT_EQ(m_scores.size(), 4u);
    // Highest total first; each player's total is the sum of the deals' scores.
    std::multiset<std::pair<std::string, std::string>> expected, listed;
    for (uint16_t chair = 0; chair < 4; ++chair) {
        int32_t total = 0;
        for (const auto& deal : m_scores)
            total += deal[chair];
        expected.insert({m_names[chair], std::to_string(total)});
    }
    int64_t last = INT64_MAX;
    for (size_t place = 1; place <= 4; ++place) {
        const auto& row = ranking->getItems()[place - 1];
        listed.insert({textOf("name", row), textOf("total", row)});
        const int64_t total = std::stoll(textOf("total", row));
        EXPECT_LE(total, last) << "place " << place;
        last = total;
        EXPECT_EQ(textOf("rounds", row), "4");
        auto medal = row->findDescendantByName("rank_img");
        auto number = row->findDescendantByName("rank_num");
        ASSERT_TRUE(medal && number);
        EXPECT_EQ(medal->isVisible(), place <= 3) << "a medal for places 1-3, place " << place;
        EXPECT_EQ(number->isVisible(), place == 4);
    }
    EXPECT_EQ(textOf("rank_num", ranking->getItems()[3]), "4");
    EXPECT_EQ(listed, expected);
    ASSERT_NO_FATAL_FAILURE(expectDealRows(records));
    ASSERT_NO_FATAL_FAILURE(againLeadsBackToTheLobby(records));
}

} // namespace
