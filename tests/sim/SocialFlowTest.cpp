// The daily tasks, the five-day sign-in and the rank lists against the simulated web API over
// real loopback HTTP: a finished quest claimed, one sign-in a day, both rank tabs filled and a
// join that the next list shows once the stored one has expired.
#include "engine/base/Director.h"
#include "engine/network/CurlHttpTransport.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/HallUiFixture.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "hall/ui/RankListLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/SignInLayer.h"
#include "hall/ui/TaskLayer.h"
#include "host/fake/FakeMyself.h"
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/QuestWebRoutes.h"
#include "sim/web/RankWebRoutes.h"
#include "sim/web/WebApiServer.h"
#include "WebFlowFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace sim::testing {
namespace {

// Starts the web API for user 20001 in SetUp, before each test body. The test framework builds a
// new fixture object per test, so the credited sum starts from 0 each time.
class SocialFlowTest : public WebFlowFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        // The callback completes the server with the quest and rank routes, both fed from the
        // lobby data, and with a credit hook that adds up the wealth granted, so a test can check
        // the amount paid out.
        startWeb({.userId = 20001}, [this](WebApiServer& web) {
            QuestWebRoutes::install(web, m_fixture);
            RankWebRoutes::install(web, m_fixture);
            web.setCredit([this](const std::string&, int64_t wealth) { m_credited += wealth; });
        });
    }
    static std::string textOf(const engine::NodePtr& under, std::string_view name)
    {
        // The cast gives null both for a missing node and for one that is not a Text, and either
        // reads as an empty string. The node searched under must not be null.
        auto text = std::dynamic_pointer_cast<engine::Text>(under->findDescendantByName(name));
        return text ? text->getString() : "";
    }

    int64_t m_credited = 0;
};

TEST_F(SocialFlowTest, AFinishedQuestIsClaimedOnceAndItsRowTurnsClaimed)
{
    hall::TaskLayer::resetActivityMaxForTests();
    auto dialog = hall::TaskLayer::create();
    scene->addChild(dialog);
    step(0.5);
    // Searches the list anew on every call, because the rows change when the list is asked again.
    // It returns null while no row has the title, so callers check the result before using it.
    auto rowOf = [&](const std::string& title) -> engine::NodePtr {
        for (const auto& row : dialog->list()->getItems())
            if (textOf(row, "title_text") == title)
                return row;
        return nullptr;
    };
    // Waits for the request to end as well as for the row, so that the tap below does not fall
    // while the dialog is still waiting.
    ASSERT_TRUE(until([&] { return rowOf("完成3局对局") && !dialog->isWaiting(); }));
    EXPECT_FALSE(rowOf("完成新手引导")) << "only category 0 is listed";
    EXPECT_EQ(dialog->thresholds(), (std::vector<int64_t>{30, 60, 90, 120, 150})) << "the activity boxes";
    auto claim = rowOf("完成3局对局")->findDescendantByName("action_btn");
    ASSERT_TRUE(claim);
    tap(centreOf(*claim));
    // The claim has gone through once the rewards layer appears among the direct children of the
    // dialog.
    ASSERT_TRUE(until([&] {
        for (const auto& child : dialog->getChildren())
            if (std::dynamic_pointer_cast<hall::ReceiveRewardsLayer>(child))
                return true;
        return false;
    }));
    EXPECT_EQ(m_credited, 800);
    // The row is checked first since it may be absent while the list is refreshed. A claimed row
    // has no action_btn at all, so null is the expected result here.
    ASSERT_TRUE(until([&] { return rowOf("完成3局对局") && !rowOf("完成3局对局")->findDescendantByName("action_btn"); }))
        << "the list asked again shows it claimed";
}

TEST_F(SocialFlowTest, OneSignInADay)
{
    auto dialog = hall::SignInLayer::create();
    scene->addChild(dialog);
    step(0.5);
    auto button = std::dynamic_pointer_cast<engine::Widget>(dialog->findDescendantByName("signin_btn"));
    ASSERT_TRUE(button);
    // Whether the button is enabled means something only after the server's state has arrived, so
    // wait for Today first.
    ASSERT_TRUE(until([&] { return hall::theHallDataMgr().signInInfo.Today.has_value(); }))
        << "the state arrives";
    EXPECT_TRUE(button->isEnabled());
    // Declared before owner, so it is destroyed after it; the handler holds this vector by
    // reference.
    std::vector<hall::WebAnswer> answers;
    hall::UiHandlerOwner owner;
    hall::theHallEventMgr().registerUiHandler(hall::HallEventType::EVENT_SIGNIN, owner,
                                              [&](const hall::WebAnswer& answer) { answers.push_back(answer); });
    tap(centreOf(*button));
    ASSERT_TRUE(until([&] { return answers.size() == 1; }));
    EXPECT_TRUE(answers[0].isSuccess);
    step(0.1);
    EXPECT_FALSE(button->isEnabled()) << "signed in today";
    // Sends the request directly, past the button that is disabled by now, so the refusal in the
    // second answer comes from the server and not from the dialog.
    hall::theTmApiRequest().requestSingInDo(dialog->classId());
    ASSERT_TRUE(until([&] { return answers.size() == 2; }));
    EXPECT_FALSE(answers[1].isSuccess) << "a second sign-in the same day is refused";
}

TEST_F(SocialFlowTest, BothRankTabsFillAndAJoinShowsInTheNextList)
{
    using Tab = hall::RankListLayer::Tab;
    // Each call builds a new dialog and picks the score tab, so the second call shows what a
    // player sees on opening the ranks again.
    auto open = [&] {
        auto dialog = hall::RankListLayer::create();
        scene->addChild(dialog);
        step(0.5);
        dialog->chooseTab(Tab::Score);
        return dialog;
    };
    auto dialog = open();
    // Both tabs must reach five rows although only the score tab was chosen.
    ASSERT_TRUE(until([&] { return dialog->rowCount(Tab::Score) == 5 && dialog->rowCount(Tab::Active) == 5; }));
    auto mine = dialog->findDescendantByName("score_mine");
    tap(centreOf(*mine->findDescendantByName("join_btn")));
    // The join has to be answered before the dialog is dropped, otherwise the second list could be
    // asked for before the server has the join.
    ASSERT_TRUE(until([&] { return !dialog->isPending(Tab::Score); }));
    // Takes the dialog out of the scene and lets go of the reference held here, so the checks
    // below cannot read the old rows.
    dialog->removeFromParent();
    dialog.reset();
    // Once the stored list has expired the next one is the server's.
    director().getManualWallClock()->advance(double(RankWebRoutes::kLifetime + 1));
    dialog = open();
    ASSERT_TRUE(until([&] { return dialog->rowCount(Tab::Score) == 5; }));
    // Looked up again because the earlier node belongs to the removed dialog. Both buttons exist
    // in this row and differ only in visibility: after the join, leave_btn shows and join_btn is
    // hidden.
    mine = dialog->findDescendantByName("score_mine");
    EXPECT_TRUE(mine->findDescendantByName("leave_btn")->isVisible()) << "the server kept the join";
    EXPECT_FALSE(mine->findDescendantByName("join_btn")->isVisible());
}

} // namespace
} // namespace sim::testing
