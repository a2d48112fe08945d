// The simulated mail box: per user, read marks that stick, attachments received once with their
// wealth credited, receive-all over what is left, and the box deleted.
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/MailWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim::testing {
namespace {

using Json = nlohmann::json;

// Each test gets a new fixture object, and with it a new server and untouched mail boxes, so what
// one test reads, receives or deletes doesn't show in another.
class MailWebRoutesTest : public ::testing::Test {
protected:
    // The clock is set to a fixed time so the mails' times can be compared with a known number.
    // Credits are collected in a list instead of changing any wealth.
    void SetUp() override
    {
        web.setServerTime(1'800'000'000);
        web.setCredit([this](const std::string& user, int64_t wealth) { credits.emplace_back(user, wealth); });
        MailWebRoutes::install(web, fixture);
    }
    // Gets the answer straight from the server object, without a socket. User 7 is the default,
    // and user 8 is named where a test needs a second box.
    Json ask(const char* method, const std::string& path, const std::string& user = "7")
    {
        return web.answerFor(method, path, {{"Uid", user}});
    }

    // Must stay declared before web, which is built from its answers; members are initialised in
    // the order of their declaration.
    LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web{fixture.webAnswers};
    std::vector<std::pair<std::string, int64_t>> credits;
};

TEST_F(MailWebRoutesTest, TheListIsTheFixturesMailsTimedFromTheServersClock)
{
    const Json mails = ask("GET", "/v2/mails");
    ASSERT_TRUE(mails.is_array()) << "a list, without the envelope";
    ASSERT_EQ(mails.size(), 3u);
    for (const Json& mail : mails) {
        EXPECT_GT(mail["ExpireTime"].get<int64_t>(), 1'800'000'000);
        EXPECT_LT(mail["CreateTime"].get<int64_t>(), 1'800'000'000);
        EXPECT_EQ(mail["Readed"], false);
        // The fixture's relative time must have been turned into ExpireTime and not passed on as
        // well.
        EXPECT_FALSE(mail.contains("ExpiresIn"));
    }
}

TEST_F(MailWebRoutesTest, ReadMarksStickAndAnAttachmentIsReceivedOnce)
{
    // dump() gives the id as JSON text, which for a number is just its digits and so fits into the
    // path.
    const std::string id = ask("GET", "/v2/mails")[0]["Id"].dump();
    EXPECT_EQ(ask("POST", "/v2/MailReaded/" + id)["IsSuccess"], true);
    EXPECT_EQ(ask("GET", "/v2/mails")[0]["Readed"], true);
    EXPECT_EQ(ask("GET", "/v2/mails", "8")[0]["Readed"], false) << "each user has a box";
    EXPECT_EQ(ask("POST", "/v2/MailReaded/nosuch")["IsSuccess"], false);

    EXPECT_EQ(ask("POST", "/v2/MailAttachment/" + id)["IsSuccess"], true);
    EXPECT_EQ(ask("GET", "/v2/mails")[0]["Attachment"]["Acquired"], true);
    const Json again = ask("POST", "/v2/MailAttachment/" + id);
    EXPECT_EQ(again["IsSuccess"], false);
    EXPECT_EQ(again["Message"], "附件已领取");
    // Two requests but one credit: the refused second one must not pay the 5000 again.
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0], (std::pair<std::string, int64_t>{"7", 5000}));
}

TEST_F(MailWebRoutesTest, ReceiveAllGivesWhatIsLeftAndDeleteAllEmptiesTheBox)
{
    const Json all = ask("POST", "/v2/MailAttachments");
    EXPECT_EQ(all["IsSuccess"], true);
    EXPECT_EQ(all["Attachment"]["PackageItemsGroup"].size(), 3u);
    // The whole amount arrives as one credit of 8000, not one for each mail, as the count of 1
    // below confirms.
    EXPECT_EQ(credits.back().second, 8000);
    const Json none = ask("POST", "/v2/MailAttachments");
    EXPECT_TRUE(none["Attachment"]["PackageItemsGroup"].empty());
    EXPECT_EQ(credits.size(), 1u) << "nothing more to credit";

    EXPECT_EQ(ask("DELETE", "/v2/mails")["IsSuccess"], true);
    EXPECT_TRUE(ask("GET", "/v2/mails").empty());
    // User 8 still has all three mails, so the deletion touched only the box of the user who
    // asked.
    EXPECT_EQ(ask("GET", "/v2/mails", "8").size(), 3u);
}

} // namespace
} // namespace sim::testing
