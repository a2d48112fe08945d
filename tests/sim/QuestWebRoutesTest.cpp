#include "sim/lobby/LobbyFixture.h"
#include "sim/web/QuestWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

TEST(QuestWebRoutesTest, TheQuestListIsAListWithTheNoviceQuestAndEachQuestAnswersAlone)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    QuestWebRoutes::install(web, fixture);
    const std::map<std::string, std::string> me{{"Uid", "20001"}, {"Key", "k"}, {"AppId", "7"}, {"GameId", "230"}};

    Json all = web.answerFor("GET", "/v2/UserQuests", me);
    ASSERT_TRUE(all.is_array()) << "the API sends its quests as a bare list";
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0]["QuestId"], 203);
    EXPECT_EQ(all[0]["Status"], 1) << "accepted until the tutorial is played";
    auto typed = me;
    typed["Type"] = "7";
    EXPECT_TRUE(web.answerFor("GET", "/v2/UserQuests", typed).empty()) << "no activity quests";

    auto one = me;
    one["QuestId"] = "203";
    Json novice = web.answerFor("GET", "/v2/UserQuest", one);
    EXPECT_EQ(novice["IsSuccess"], true);
    EXPECT_EQ(novice["Title"], "完成新手引导");
    EXPECT_EQ(novice["Package"]["PackageItem"][0]["Param1"], 5000);
    one["QuestId"] = "999";
    EXPECT_EQ(web.answerFor("GET", "/v2/UserQuest", one)["IsSuccess"], false);
}

} // namespace
} // namespace sim::testing
