#include "sim/web/SimSignIn.h"

#include <nlohmann/json.hpp>

namespace sim {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "/v2/SignIn/ClassId/";
constexpr std::string_view kUser = "/UserId/";
constexpr int64_t kDay = 24 * 3600;
constexpr size_t kCycle = 28;

// The reward of day `day` (1-based) among the fixture's rewards, which repeat when there are fewer
// of them than days; null for none.
const Json* rewardOfDay(const Json& rewards, size_t day)
{
    const size_t count = rewards.is_array() ? rewards.size() : 0;
    if (count == 0)
        return nullptr;
    const auto param = static_cast<int64_t>((day - 1) % count + 1);
    for (const Json& reward : rewards)
        if (reward.is_object() && reward.value("Param", 0) == param)
            return &reward;
    return nullptr;
}

// What a sign-in on day `day` is given: the day's gifts, and its name when the fixture has one.
Json grantOfDay(const Json& rewards, size_t day)
{
    const Json* reward = rewardOfDay(rewards, day);
    Json grant = {{"Gifts", reward && reward->contains("Gifts") ? (*reward)["Gifts"] : Json::array()}};
    if (reward && reward->contains("Name"))
        grant["Name"] = (*reward)["Name"];
    return grant;
}

// The days in a row that end with the last sign-in.
int64_t runOf(const std::vector<int64_t>& dates)
{
    int64_t run = dates.empty() ? 0 : 1;
    for (size_t i = dates.size(); i > 1 && dates[i - 1] / kDay - dates[i - 2] / kDay == 1; --i)
        ++run;
    return run;
}

} // namespace

std::optional<std::pair<std::string, std::string>> SimSignIn::classAndUser(const std::string& path)
{
    if (path.compare(0, kPrefix.size(), kPrefix) != 0)
        return std::nullopt;
    const size_t user = path.find(kUser, kPrefix.size());
    if (user == std::string::npos)
        return std::nullopt;
    std::string classId = path.substr(kPrefix.size(), user - kPrefix.size());
    std::string userId = path.substr(user + kUser.size());
    if (classId.empty() || userId.empty() || userId.find('/') != std::string::npos)
        return std::nullopt;
    return std::pair{std::move(classId), std::move(userId)};
}

std::optional<Json> SimSignIn::answer(const std::string& method, const std::string& path, const Json* fixture,
                                      int64_t today)
{
    const auto key = classAndUser(path);
    if (!key || !fixture || !fixture->is_object() || !fixture->contains("Rewards"))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    std::vector<int64_t>& dates = m_dates[*key];
    if (dates.size() >= kCycle && (dates.back() / kDay) != (today / kDay))
        dates.clear(); // a new cycle after the 28th day
    Json answer = *fixture;
    if (method == "POST") {
        if (!dates.empty() && dates.back() / kDay == today / kDay)
            return Json{{"IsSuccess", false}, {"Message", "今天已经签到过了"}};
        dates.push_back(today);
        Json granted = Json::array({grantOfDay((*fixture)["Rewards"], dates.size())});
        return Json{{"HasGivenReward", granted}, {"ContSignInTimes", runOf(dates)}};
    }
    answer["SignInDates"] = dates;
    answer["Today"] = today;
    answer["TotalSignInTimes"] = dates.size();
    // A run still counts on the day after its last sign-in.
    const bool running = !dates.empty() && today / kDay - dates.back() / kDay <= 1;
    answer["ContSignInTimes"] = running ? runOf(dates) : 0;
    return answer;
}

} // namespace sim
