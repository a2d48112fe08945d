#include "sim/web/SimSignIn.h"

namespace sim {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPrefix = "/v2/SignIn/ClassId/";
constexpr std::string_view kUser = "/UserId/";
constexpr int64_t kDay = 24 * 3600;
constexpr size_t kCycle = 28;

// The gifts of day `day` (1-based) among the fixture's rewards.
Json giftsOfDay(const Json& rewards, size_t day)
{
    for (const Json& reward : rewards)
        if (reward.is_object() && reward.value("Param", 0) == static_cast<int64_t>(day) && reward.contains("Gifts"))
            return reward["Gifts"];
    return Json::array();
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
        Json granted = Json::array({{{"Gifts", giftsOfDay((*fixture)["Rewards"], dates.size())}}});
        return Json{{"HasGivenReward", granted}};
    }
    answer["SignInDates"] = dates;
    answer["Today"] = today;
    answer["TotalSignInTimes"] = dates.size();
    return answer;
}

} // namespace sim
