/*
 * Keeps the sign-in state in the hall store's record and works out the days from it. The getters
 * read a copy through cached, and changes go back as a whole through keep. requestSignInInfo
 * refills the record from the server unless needsRequest finds it fresh; requestSignInDo then adds
 * a date to it, using the Today of that earlier answer. initModule has to run first, because
 * requests to the server need the class id it reads.
 */
#include "plugin/tmPluginLongSignIn/LongSignInModule.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/TextUtil.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/Myself.h"

namespace plugin {

namespace {

using Json = nlohmann::json;

double clockNow() { return engine::Director::instance().getWallClock().now(); }

} // namespace

void LongSignInModule::initModule()
{
    const Json config = hall::GameClientLibUtil::readJsonToTable(kConfigFile);
    const auto id = config.is_object() ? config.find("SignInClassId") : config.end();
    m_classId.clear();
    // The id may be written as text or as a whole number: "12" and 12 give the same class id. Any
    // other type leaves it empty, and requests to the server then fail without being sent.
    if (id != config.end() && id->is_string())
        m_classId = id->get<std::string>();
    else if (id != config.end() && id->is_number_integer())
        m_classId = std::to_string(id->get<int64_t>());
    if (m_classId.empty())
        hall::hallWarn(std::string("tmPluginLongSignIn: ") + kConfigFile + " names no SignInClassId");
    auto& record = hall::theHallDataMgr().signInInfo;
    if (!record.ex)
        record.ex = SignInState{};
    m_gifts.clear();
}

// Gives a copy, or a default state when there is no record; changes to it count only once keep
// stores them.
SignInState LongSignInModule::cached() const
{
    return hall::theHallDataMgr().signInInfo.ex.value_or(SignInState{});
}

void LongSignInModule::keep(const SignInState& state)
{
    // The cache keeps the state, not the envelope of the answer it came with.
    SignInState kept = state;
    kept.IsSuccess = false;
    kept.Message.clear();
    hall::theHallDataMgr().signInInfo.ex = std::move(kept);
}

int LongSignInModule::dayCount(const std::vector<int64_t>& dates)
{
    // The cap comes before the cast: 30 dates give 28.
    return static_cast<int>(std::min<size_t>(dates.size(), kMaxDay));
}

// Compares calendar days, not distance: 23:59 and 00:01 differ although they are two minutes
// apart.
bool LongSignInModule::sameLocalDate(double a, double b)
{
    const auto date = [](double t) { return hall::TextUtil::localTimeText(static_cast<int64_t>(t), "%Y-%m-%d"); };
    return date(a) == date(b);
}

// The last date counts, however many there are: only the day shown stops at 28.
bool LongSignInModule::signedToday(const std::vector<int64_t>& dates, int64_t today)
{
    return !dates.empty() && sameLocalDate(static_cast<double>(dates.back()), static_cast<double>(today));
}

// Once today is signed it is the last of the n dates; before that it is the next one. 9 dates give
// 9 or 10, and 28 dates give 28 either way.
int LongSignInModule::currentDay(const std::vector<int64_t>& dates, int64_t today)
{
    const int n = dayCount(dates);
    return std::min(signedToday(dates, today) ? n : n + 1, kMaxDay);
}

int LongSignInModule::getSignInDay() const { return dayCount(cached().SignInDates); }

bool LongSignInModule::isTodaySignIn() const
{
    const SignInState state = cached();
    return signedToday(state.SignInDates, state.Today);
}

int LongSignInModule::getCurrentSignInDay() const
{
    const SignInState state = cached();
    return currentDay(state.SignInDates, state.Today);
}

std::vector<SignInReward> LongSignInModule::getSignInRewards() const { return cached().Rewards; }

// One reason is enough to ask the server. An answer from 10:00 serves until just before 11:00, one
// from 23:50 only until midnight. A state without signed dates is never taken as fresh.
bool LongSignInModule::needsRequest(const SignInState& state, double now)
{
    return !state.requestTime || state.SignInDates.empty() || !sameLocalDate(*state.requestTime, now) ||
           now - *state.requestTime >= kCacheSeconds;
}

std::string LongSignInModule::address(std::string_view base, std::string_view classId, int64_t userId)
{
    return std::string(base) + hall::TmApiRequest::signInPath(classId, userId);
}

std::string LongSignInModule::credentials(std::string_view sessionKey, int64_t appId)
{
    return "SessionKey=" + hall::TextUtil::encodeQueryValue(sessionKey) +
           "&AppId=" + hall::TextUtil::encodeQueryValue(std::to_string(appId));
}

std::string LongSignInModule::userAddress() const
{
    return address(hall::theTmApiRequest().apiBase(), m_classId, host::theMyself().GetId());
}

std::string LongSignInModule::failureText(const std::string& message)
{
    return message.empty() ? std::string(hall::ClientString::STRING_FAILED_TO_GET_DATA) : message;
}

void LongSignInModule::requestSignInInfo(Callback callback)
{
    if (!needsRequest(cached(), clockNow())) {
        callback(true, "");
        return;
    }
    if (m_classId.empty()) {
        callback(false, failureText(""));
        return;
    }
    const std::string url = userAddress() + "?" +
                            credentials(host::theMyself().GetSessionKey(), host::theConfigMgr().GetAppId());
    hall::theTmApiClient().getDataFromUrl(
        url, [this, watch = m_lifetime.watch(), callback](bool ok, const Json& data, const engine::HttpRequest&) {
            // Must come first: once the module has ended, nothing reached through this may be
            // touched.
            if (!watch.alive())
                return;
            SignInState answer;
            if (!ok || !hall::decodeWebRecord(data, answer) || !answer.IsSuccess) {
                callback(false, failureText(answer.Message));
                return;
            }
            // Starting from the cached state keeps the fields that are not replaced below.
            SignInState state = cached();
            // Taken from the clock whose time needsRequest is given, not from the server's Today.
            state.requestTime = clockNow();
            state.SignInDates = std::move(answer.SignInDates);
            state.Today = answer.Today;
            state.TotalSignInTimes = answer.TotalSignInTimes;
            state.Rewards.clear();
            for (SignInReward& reward : answer.Rewards)
                if (reward.TriggerType == kDayRewardTrigger)
                    state.Rewards.push_back(std::move(reward));
            // The order by Param lets the page read day n at index n - 1; rewards with equal Param
            // stay in the order they came.
            std::stable_sort(state.Rewards.begin(), state.Rewards.end(),
                             [](const SignInReward& a, const SignInReward& b) { return a.Param < b.Param; });
            keep(state);
            callback(true, "");
        });
}

void LongSignInModule::requestSignInDo(Callback callback)
{
    if (m_classId.empty()) {
        callback(false, failureText(""));
        return;
    }
    hall::theTmApiClient().postDataFromUrl(
        userAddress(),
        [this, watch = m_lifetime.watch(), callback](bool ok, const Json& data, const engine::HttpRequest&) {
            if (!watch.alive())
                return;
            SignInDoAnswer answer;
            if (!ok || !hall::decodeWebRecord(data, answer) || !answer.IsSuccess) {
                callback(false, failureText(answer.Message));
                return;
            }
            SignInState state = cached();
            // Adding the server's day, not the local clock's, makes signedToday true at once, as
            // it then compares Today with itself. requestTime stays as it was, so a sign-in does
            // not lengthen the cache's life.
            state.SignInDates.push_back(state.Today);
            keep(state);
            // Has to be done before the callback, which reads these gifts through
            // getNowSignInGifts. Only the first reward's gifts are taken.
            if (answer.HasGivenReward && !answer.HasGivenReward->empty())
                m_gifts = answer.HasGivenReward->front().Gifts;
            callback(true, "");
        },
        credentials(host::theMyself().GetSessionKey(), host::theConfigMgr().GetAppId()));
}

} // namespace plugin
