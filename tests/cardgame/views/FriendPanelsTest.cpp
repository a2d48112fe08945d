// The friend room's dismissal vote, records panel and friend-list stub at the table: who is
// asked to vote, the clock that agrees once, requests and answers reaching an open vote, the
// records panel's modes, tabs, again and share, ranking rows and its offline gate.
#include "support/GameDataProbe.h"
#include "TableViewFixture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/FriendAchLayer.h"
#include "cardgame/views/FriendDismissLayer.h"
#include "cardgame/views/FriendLayer.h"
#include "cardgame/views/GameEventEnum.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/config/ConfigIds.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"

#include <gmock/gmock.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace Tags = ConstDef::Tags;

// Players are named by chair here, chair 0 being the own player, while the dialogs name their
// heads by view, so the helpers convert through viewOfChair. State is assigned straight into the
// store through GameDataProbe. Such a write posts no event, so a panel that is already open learns
// of it only when the test posts one afterwards.
class FriendPanelsTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        openTable({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE, .chair = 0});
        // Chair 1 gets id 2001 and the nickname 牌友1, chair 3 gets 2003 and 牌友3. Slot 0 of others
        // stays null because the own player is reached through _myself, which is why loops over
        // all four chairs branch on chair 0.
        for (uint16_t chair = 1; chair < 4; ++chair)
            others[chair] = seatOther(chair, 2000 + chair, "牌友" + std::to_string(chair));
        for (uint16_t chair = 0; chair < 4; ++chair) {
            // _userData is indexed by view, so the chair is converted before the write; indexing
            // by chair could put a name on the wrong head.
            const uint16_t view = store().viewOfChair(chair);
            TrelMoor::GameDataProbe::state(store())._userData[view].gameUser = chair == 0 ? TrelMoor::GameDataProbe::state(store())._myself : others[chair];
            TrelMoor::GameDataProbe::state(store())._userData[view].nickName = chair == 0 ? "我" : others[chair]->nickName;
        }
    }
    // The request runs for 30 seconds. The code has one digit per chair, read from the right, and
    // a 0 marks a chair that is not asked. In "1011" the 0 belongs to chair 2, so chairs 0, 1 and
    // 3 vote.
    std::shared_ptr<FriendDismissLayer> openVote(BusPayload::UserPtr applicant, std::string code)
    {
        BusPayload::StandUpRequest request{applicant, "申请解散", 30, true, std::move(code)};
        return openLayer<FriendDismissLayer>(FriendDismissLayer::kModuleName, request, 1, Tags::LAYER_FRIENDDISMISS);
    }
    // No mode gives an empty std::any, which is how the menu opens the panel. A mode is wrapped as
    // std::string because an any holding a const char* cannot be cast to std::string.
    std::shared_ptr<FriendAchLayer> openRecords(const char* mode = nullptr)
    {
        std::any argument = mode ? std::any(std::string(mode)) : std::any();
        return openLayer<FriendAchLayer>(FriendAchLayer::kModuleName, argument, 1, Tags::LAYER_FRIENDRULE);
    }
    // A name that is not found reads as not shown, so a false result covers both an absent node
    // and one hidden by itself or by a parent.
    static bool shown(const engine::NodePtr& layer, const char* name)
    {
        auto node = layer->findDescendantByName(name);
        return node && node->isVisibleInTree();
    }
    // The tap goes to the middle of the widget in world coordinates, whether or not the widget is
    // visible. The ASSERT ends only this helper, so the calling test runs on after a missing name.
    void tapNamed(const engine::NodePtr& layer, const char* name)
    {
        auto w = std::dynamic_pointer_cast<engine::Widget>(layer->findDescendantByName(name));
        ASSERT_TRUE(w) << name;
        tap(w->convertToWorldSpace({w->getContentSize().width / 2, w->getContentSize().height / 2}));
    }
    // The placeholder text makes a missing head readable in a failure message and keeps it from
    // matching the agreed label.
    std::string voteOf(const engine::NodePtr& layer, uint16_t chair)
    {
        auto head = layer->findDescendantByName("head_" + std::to_string(store().viewOfChair(chair)));
        return head ? textOf(head->findDescendantByName("vote_label")) : "<no head>";
    }
    // Counts since the last calls().clear(), so a test clears the log just before the step it
    // measures.
    size_t answersSent() { return host().calls().count("GameFrame", "SendStandUpAns"); }
    // Both score fields get the same number, so the expected text does not depend on which of them
    // a row reads.
    static UserScore scoreOf(uint32_t userId, uint32_t round, int32_t score)
    {
        UserScore record;
        record.userId = userId;
        record.currentRound = round;
        record.score = score;
        record.compensationScore = score;
        return record;
    }
    // Call this before opening the records panel, or post an event after it. With rounds 4 and
    // played 4 the series is finished; with 8 and 2 it is not.
    void playSeries(int rounds, int played)
    {
        TrelMoor::GameDataProbe::state(store())._boxRound = rounds;
        TrelMoor::GameDataProbe::state(store())._curRound = played;
    }

    std::array<std::shared_ptr<host::RoomUser>, 4> others{};
};

TEST_F(FriendPanelsTest, TheAnswerCodeSaysWhoVotes)
{
    struct Case {
        const char* code;
        std::optional<uint16_t> chair;
        bool applicantKnown;
        bool votes;
    };
    // In "0111" the 0 is the fourth digit from the right, so chair 3 is spared and chairs 0 and 2
    // vote. A chair beyond the code, such as 3 with "11", votes, and so does an unknown chair.
    // With an empty code the last flag decides: a known applicant means no vote, an unknown one
    // means a vote.
    const Case cases[] = {
        {"0111", 3, true, false}, {"0111", 0, true, true},  {"0111", 2, true, true},
        {"", 1, true, false},     {"", 1, false, true},     {"0111", std::nullopt, true, true},
        {"11", 3, true, true},    {"1101", 1, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendDismissLayer::mustVote(c.code, c.chair, c.applicantKnown), c.votes)
            << c.code << " chair " << (c.chair ? int(*c.chair) : -1);
}

TEST_F(FriendPanelsTest, TheApplicantWaitsWithoutButtonsAndShowsAgreed)
{
    // The last digit of "1110" is chair 0, the applicant, so the own player is not asked.
    auto vote = openVote(TrelMoor::GameDataProbe::state(store())._myself, "1110");
    ASSERT_TRUE(vote);
    EXPECT_FALSE(vote->voting());
    EXPECT_FALSE(shown(vote, "btn_agree"));
    EXPECT_EQ(vote->findDescendantByName("clock_node")->getChildrenCount(), 0u) << "no clock";
    EXPECT_EQ(voteOf(vote, 0), FriendDismissLayer::kAgreed);
    // Chair 1 has the digit 1 and has not answered, so the test only demands that its label is not
    // the agreed one.
    EXPECT_NE(voteOf(vote, 1), FriendDismissLayer::kAgreed);
    EXPECT_EQ(textOf(vote->findDescendantByName("title_text")),
              "玩家" + TrelMoor::GameDataProbe::state(store())._myself->GetNickName() + "申请解散房间，是否同意？");
}

TEST_F(FriendPanelsTest, TheClockRunningOutAgreesOnce)
{
    auto vote = openVote(others[2], "1011");
    ASSERT_TRUE(vote->voting());
    EXPECT_EQ(textOf(vote->findDescendantByName("title_text")), "玩家牌友2申请解散房间，是否同意？");
    EXPECT_TRUE(shown(vote, "btn_agree") && shown(vote, "btn_refuse"));
    EXPECT_EQ(vote->findDescendantByName("clock_node")->getChildrenCount(), 1u);
    // Clearing after the dialog is open leaves only the answer sent by the clock in the count.
    host().calls().clear();
    // One second more than the 30 of the request, so the clock has surely run out.
    director().advance(31);
    pump();
    ASSERT_EQ(answersSent(), 1u);
    const auto* sent = host().calls().last("GameFrame", "SendStandUpAns");
    EXPECT_EQ(sent->args.i(0), 0);
    // In this call true means agreement. The E_STAND_UP_ANS event is the other way round: its
    // first value is true for a refusal.
    EXPECT_TRUE(sent->args.b(1));
    EXPECT_FALSE(shown(vote, "btn_agree"));
    // A second full period and a tap on the background would each bring out a repeated answer.
    director().advance(31);
    tapNamed(vote, "layout_bg");
    EXPECT_EQ(answersSent(), 1u) << "answered once";
}

TEST_F(FriendPanelsTest, RequestsAndAnswersReachTheOpenVote)
{
    auto vote = openVote(others[2], "1011");
    postEvent(E::E_REQ_SHOWDISMISS);
    EXPECT_TRUE(vote->getParent()) << "no answer and no later request yet";
    // Asking for the dismissal counts as agreeing: chair 1 turns to agreed although its digit in
    // "1011" is 1.
    postEvent(E::E_STAND_UP_REQ, {others[1], "申请解散", 20, true, "1011"});
    EXPECT_EQ(voteOf(vote, 1), FriendDismissLayer::kAgreed);
    EXPECT_EQ(voteOf(vote, 2), FriendDismissLayer::kAgreed) << "the applicant still shows";
    // The vote survives this reconnect because the request above came with 20 seconds left.
    // Without a later request the same event closes it, as the next test shows.
    postEvent(E::E_EVENT_REINIT);
    EXPECT_TRUE(vote->getParent()) << "a repeated request with time left";

    // The host reported the player's own answer: a tap sends nothing more.
    postEvent(E::E_STAND_UP_ANS, {false, TrelMoor::GameDataProbe::state(store())._myself});
    host().calls().clear();
    tapNamed(vote, "btn_refuse");
    pump();
    EXPECT_EQ(answersSent(), 0u);

    // The same event left the vote open at the start of this test. It closes now that a later
    // request and the player's own answer have arrived.
    postEvent(E::E_REQ_SHOWDISMISS);
    EXPECT_FALSE(vote->getParent()) << "everybody agreed";
}

TEST_F(FriendPanelsTest, ARefusalClosesTheVoteAndAReconnectWithoutTimeLeftToo)
{
    auto vote = openVote(others[2], "1011");
    host().calls().clear();
    tapNamed(vote, "btn_refuse");
    pump();
    ASSERT_EQ(answersSent(), 1u);
    EXPECT_FALSE(host().calls().last("GameFrame", "SendStandUpAns")->args.b(1));
    // The player's own refusal only sends the answer; the dialog goes when a refusal is reported,
    // here from chair 3.
    postEvent(E::E_STAND_UP_ANS, {true, others[3]});
    EXPECT_FALSE(vote->getParent());

    vote = openVote(others[2], "1011");
    postEvent(E::E_EVENT_REINIT);
    EXPECT_FALSE(vote->getParent());
}

TEST_F(FriendPanelsTest, AFinishedSeriesOpensOnTheRankingAndAgainLeaves)
{
    // The share setting is put in place before the panel opens, as it is again below with the
    // value false.
    host().configMgr().setBoolConfigDefault(int(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE), true);
    playSeries(4, 4);
    auto records = openRecords(FriendAchLayer::kResultMode);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->tab(), FriendAchLayer::kRankLayer);
    EXPECT_TRUE(shown(records, "panel_rank"));
    EXPECT_FALSE(shown(records, "panel_rule"));
    EXPECT_TRUE(shown(records, "btn_again") && shown(records, "btn_share"));
    posts.clear();
    // Again and close both post the exit and leave the panel standing, so the count goes from 1 to
    // 2 and the touch outside still has a panel to test.
    tapNamed(records, "btn_again");
    EXPECT_EQ(countPosts(E::E_EXIT_GAME), 1u);
    tapNamed(records, "btn_close");
    EXPECT_EQ(countPosts(E::E_EXIT_GAME), 2u);
    tap({3, 3});
    EXPECT_TRUE(records->getParent()) << "a finished series is not closed by a touch outside";

    host().configMgr().setBoolConfigDefault(int(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE), false);
    // Dismiss mode opens on the rule page even though the series is still 4 of 4, so the mode
    // outweighs the round count.
    records = openRecords(FriendAchLayer::kDismissMode);
    EXPECT_EQ(records->tab(), FriendAchLayer::kRuleLayer);
    EXPECT_FALSE(shown(records, "btn_share"));
    // Without the share button the again button moves to a position of its own.
    EXPECT_FLOAT_EQ(records->findDescendantByName("btn_again")->getPositionX(), FriendAchLayer::kAgainAloneX);
}

TEST_F(FriendPanelsTest, AnUnfinishedResultShowsTheRecordsAndClosesItselfAfterFiveSeconds)
{
    playSeries(8, 2);
    TrelMoor::GameDataProbe::state(store())._scoreList = {scoreOf(2001, 1, 10), scoreOf(2002, 1, -10)};
    auto records = openRecords(FriendAchLayer::kResultMode);
    EXPECT_EQ(records->tab(), FriendAchLayer::kAchLayer);
    EXPECT_FALSE(shown(records, "btn_again"));
    posts.clear();
    // Just past the five seconds, so the close has happened and its event is counted once.
    director().advance(5.1);
    EXPECT_FALSE(records->getParent());
    EXPECT_EQ(countPosts(E::EVENT_RESULT_CLOSE), 1u);
}

TEST_F(FriendPanelsTest, AReconnectRefreshesTheRecordsAndKeepsTheTab)
{
    playSeries(4, 1);
    const uint32_t me = TrelMoor::GameDataProbe::state(store())._myself->id;
    TrelMoor::GameDataProbe::state(store())._scoreList = {scoreOf(me, 1, 10), scoreOf(2001, 1, -10)};
    auto records = openRecords();
    tapNamed(records, "btn_ach");
    ASSERT_EQ(records->tab(), FriendAchLayer::kAchLayer);
    // The list is looked up on every call, so the count is right even if a refresh builds a new
    // list.
    auto rows = [&] {
        auto list = std::dynamic_pointer_cast<engine::ListView>(records->findDescendantByName("list_ach"));
        return list ? list->getItems().size() : 0u;
    };
    // Two records of round 1 make one row: rows follow the rounds, not the players. After the
    // reconnect four records over two rounds make two rows.
    EXPECT_EQ(rows(), 1u);
    // The deal played while the connection was away comes with the reconnect.
    playSeries(4, 2);
    TrelMoor::GameDataProbe::state(store())._scoreList.push_back(scoreOf(me, 2, -20));
    TrelMoor::GameDataProbe::state(store())._scoreList.push_back(scoreOf(2001, 2, 20));
    postEvent(E::E_EVENT_REINIT);
    EXPECT_EQ(records->tab(), FriendAchLayer::kAchLayer) << "the tab stays";
    EXPECT_TRUE(shown(records, "panel_ach"));
    EXPECT_EQ(rows(), 2u);
}

TEST_F(FriendPanelsTest, TheRankingShowsMedalsThenNumbersAndTheSecondBackground)
{
    playSeries(4, 1);
    TrelMoor::GameDataProbe::state(store())._scoreList.clear();
    for (uint16_t chair = 0; chair < 4; ++chair) {
        const uint32_t id = chair == 0 ? TrelMoor::GameDataProbe::state(store())._myself->id : others[chair]->id;
        // The chairs get 40, 20, 0 and -20, so chair order is also the order of the ranking.
        TrelMoor::GameDataProbe::state(store())._scoreList.push_back(scoreOf(id, 1, 40 - chair * 20));
    }
    auto records = openRecords();
    records->showTab(FriendAchLayer::kRankLayer);
    auto list = std::dynamic_pointer_cast<engine::ListView>(records->findDescendantByName("list_rank"));
    ASSERT_EQ(list->getItems().size(), 4u);
    // Places count from 1 and items from 0. Place 3 is where the two rules overlap: it still has a
    // medal but already uses the second background.
    for (size_t place = 1; place <= 4; ++place) {
        SCOPED_TRACE(place);
        const auto& row = list->getItems()[place - 1];
        EXPECT_EQ(row->findDescendantByName("rank_img")->isVisible(), place <= 3);
        EXPECT_EQ(row->findDescendantByName("rank_num")->isVisible(), place > 3);
        // The background may be a child named row_bg or the row itself, so the row is tried when
        // no such child exists.
        auto bg = std::dynamic_pointer_cast<engine::ImageView>(row->findDescendantByName("row_bg"));
        if (!bg)
            bg = std::dynamic_pointer_cast<engine::ImageView>(row);
        EXPECT_EQ(bg->getRenderFile().name() == "TrelMoor/images/box/cell_bg2.png", place >= 3);
    }
    EXPECT_EQ(textOf(list->getItems()[3]->findDescendantByName("rank_num")), "4");
    EXPECT_EQ(textOf(list->getItems()[0]->findDescendantByName("total")), "40");
}

TEST_F(FriendPanelsTest, FromTheMenuItClosesButOfflineItStays)
{
    playSeries(4, 1);
    auto records = openRecords();
    EXPECT_FALSE(shown(records, "btn_again") || shown(records, "btn_share"));
    // A status of 0 is offline. Both ways of closing are tried before the network returns, and
    // neither may remove the panel.
    host().appDelegate().netWorkStatus = 0;
    tapNamed(records, "btn_close");
    tap({3, 3});
    EXPECT_TRUE(records->getParent()) << "offline";
    host().appDelegate().netWorkStatus = 1;
    tap({3, 3});
    EXPECT_FALSE(records->getParent()) << "a touch outside an unfinished series";

    host().appDelegate().netWorkStatus = 0;
    records = openRecords(FriendAchLayer::kDismissMode);
    posts.clear();
    tapNamed(records, "btn_again");
    EXPECT_EQ(countPosts(E::E_EXIT_GAME), 1u) << "leaving still works offline";
}

TEST_F(FriendPanelsTest, TheFriendListStubShowsItsEmptyIcon)
{
    auto friends = openLayer<FriendLayer>(FriendLayer::kModuleName, {}, 1, Tags::LAYER_FRIENDLIST);
    ASSERT_TRUE(friends);
    auto list = std::dynamic_pointer_cast<engine::ListView>(friends->findDescendantByName("list_friend"));
    // The rows exist but the list is hidden, so the icon is what the player sees.
    EXPECT_EQ(list->getItems().size(), FriendLayer::kRows);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(shown(friends, "icon_none"));
    tapNamed(friends, "btn_close");
    EXPECT_FALSE(friends->getParent());
}

} // namespace
} // namespace TrelMoor::testing

#include "support/GoldenPicture.h"

namespace TrelMoor::testing {
namespace {

TEST_F(FriendPanelsTest, ScreenshotOfTheRecordsPanelAfterADissolution)
{
    playSeries(8, 1);
    auto records = openRecords(FriendAchLayer::kDismissMode);
    ASSERT_TRUE(records);
    // This test sets only the round counts; the other texts come from what the fixture's table
    // already holds.
    EXPECT_EQ(textOf(records->findDescendantByName("model")), "普通场");
    EXPECT_EQ(textOf(records->findDescendantByName("rounds")), "8局");
    EXPECT_EQ(textOf(records->findDescendantByName("play")), "洗牌");
    // The level cycle is numbered from 1, as the rule page stores it.
    EXPECT_EQ(textOf(records->findDescendantByName("main_card")), "固定打2");
    // The golden picture belongs to this moment, half a second after opening, so a different step
    // changes what is compared.
    director().advance(0.5);
    const auto image = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument grows with the picture: data of 400000 entries gives 2000.
    testsupport::expectLooksLikeGolden(image, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/friend_records.png", 6,
                                       image.rgba().size() / 200);
}

} // namespace
} // namespace TrelMoor::testing
