/*
 * Checks the simulated invite code routes by asking the web server object for answers directly,
 * without starting it. One player is taken through the states in order: nothing bound, two refused
 * codes, a successful binding, then a refused second one. The steps share the state held behind
 * the routes, so their order matters.
 */
#include "sim/lobby/LobbyFixture.h"
#include "sim/web/InviteCodeWebRoutes.h"
#include "sim/web/WebApiServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sim::testing {
namespace {

using Json = nlohmann::json;
using Params = std::map<std::string, std::string>;

constexpr const char* kCheck = "/v2/User/CheckBindingInviteCode";
constexpr const char* kBind = "/v2/User/BindingInviteCode";

TEST(InviteCodeWebRoutesTest, APlayerBindsOneCodeOfAnotherAccount)
{
    const LobbyFixture fixture = LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json");
    WebApiServer web(fixture.webAnswers);
    InviteCodeWebRoutes::install(web, fixture);
    const Params me{{"Uid", "10001"}, {"Key", "k"}, {"AppId", "7"}};
    auto bind = [&](const std::string& code) {
        // Each request starts from a fresh copy of the player's parameters, so a code from one
        // attempt can't linger in the next.
        Params p = me;
        p["InviteCode"] = code;
        return web.answerFor("POST", kBind, p);
    };
    EXPECT_EQ(web.answerFor("POST", kCheck, me)["IsSuccess"], true) << "nothing bound yet";
    // The player's own id and an id no account has. Both must be refused without binding anything,
    // or the successful binding below would fail.
    const std::pair<const char*, const char*> refusals[] = {{"10001", "不能绑定自己的邀请码"}, {"99999", "邀请码不存在"}};
    for (const auto& [code, why] : refusals) {
        Json answer = bind(code);
        EXPECT_EQ(answer["IsSuccess"], false) << code;
        EXPECT_EQ(answer["Message"], why) << code;
    }
    EXPECT_EQ(bind("10002")["IsSuccess"], true);
    Json check = web.answerFor("POST", kCheck, me);
    EXPECT_EQ(check["IsSuccess"], false) << "bound now";
    EXPECT_EQ(bind("10002")["Message"], "已绑定邀请码");
    EXPECT_EQ(web.answerFor("POST", kCheck, {{"Uid", "10002"}})["IsSuccess"], true) << "per player";
}

} // namespace
} // namespace sim::testing
