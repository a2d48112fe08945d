// The long sign-in's state: the 28-day cycle's signed dates, the server's day and the day
// rewards, cached in the hall store's sign-in record (signInInfo.ex) so that it outlives a page;
// the two web requests that fill it, built on the web API's address; and the gifts of the last
// sign-in. Dates are local calendar dates of the engine's wall clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Lifetime.h"
#include "plugin/tmPluginLongSignIn/SignInRecords.h"

namespace plugin {

class LongSignInModule {
public:
    static constexpr int kMaxDay = 28;
    static constexpr double kCacheSeconds = 3600;
    static constexpr int64_t kDayRewardTrigger = 3;
    static constexpr const char* kConfigFile = "plugin/tmPluginLongSignIn/res/config/signin.json";

    using Callback = engine::OwnedCallback<void(bool ok, const std::string& message)>;

    // (Re)reads the class id, makes the cache record when missing and forgets the last gifts.
    void initModule();

    int getSignInDay() const;
    bool isTodaySignIn() const;
    int getCurrentSignInDay() const;
    std::vector<SignInReward> getSignInRewards() const;
    const std::vector<SignInGift>& getNowSignInGifts() const { return m_gifts; }
    const std::string& classId() const { return m_classId; }

    // The state: from the cache while it is fresh (answered at once), else from the server.
    void requestSignInInfo(Callback callback);
    // Signs in for today.
    void requestSignInDo(Callback callback);

    // --- the rules, on plain values ---
    static int dayCount(const std::vector<int64_t>& dates);
    // Whether the last signed date is the server's today (local dates).
    static bool signedToday(const std::vector<int64_t>& dates, int64_t today);
    static int currentDay(const std::vector<int64_t>& dates, int64_t today);
    static int weekOf(int day) { return (day - 1) / 7 + 1; }
    static bool sameLocalDate(double a, double b);
    // Whether a state request goes to the server, at local clock time `now`.
    static bool needsRequest(const SignInState& cached, double now);
    // "<base>/v2/SignIn/ClassId/<class>/UserId/<uid>", the class one encoded path segment.
    static std::string address(std::string_view base, std::string_view classId, int64_t userId);
    // "SessionKey=<key>&AppId=<app>", each value percent-encoded.
    static std::string credentials(std::string_view sessionKey, int64_t appId);

private:
    SignInState cached() const;
    void keep(const SignInState& state);
    std::string userAddress() const;
    static std::string failureText(const std::string& message);

    std::string m_classId;
    std::vector<SignInGift> m_gifts;
    engine::Lifetime m_lifetime; // answers after the module ended are dropped
};

} // namespace plugin
