// The simulated server's side of the long and the five-day sign-in: for each class whose fixture
// answer holds its day rewards ("GET /v2/SignIn/ClassId/<class>/*" with "Rewards"), the dates each
// user signed in this cycle. The state answer adds them, the server's day and the run of days in
// a row to the fixture's; a sign-in records the day (once a day) and grants that day's gifts and
// name (the rewards repeat when there are fewer of them than days). Other classes keep their
// fixed answers.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sim {

class SimSignIn {
public:
    // `fixture`: the fixture's answer for the class's state (null: none). Gives no answer for
    // a path that is no sign-in of a class with day rewards.
    std::optional<nlohmann::json> answer(const std::string& method, const std::string& path,
                                         const nlohmann::json* fixture, int64_t today);

    // The path's class and user, for "/v2/SignIn/ClassId/<class>/UserId/<user>".
    static std::optional<std::pair<std::string, std::string>> classAndUser(const std::string& path);

private:
    std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, std::vector<int64_t>> m_dates;
};

} // namespace sim
