#include "hall/core/TmApiClient.h"

#include <memory>

#include "engine/Director.h"
#include "hall/common/HallLog.h"

namespace hall {

namespace {

bool arrived(const HttpOutcome& outcome)
{
    return outcome.completed && outcome.status >= 200 && outcome.status <= 206;
}

nlohmann::json decode(const HttpOutcome& outcome, TmApiClient::AnswerKind kind, const std::string& where)
{
    if (kind == TmApiClient::AnswerKind::Text)
        return outcome.body;
    if (outcome.body.empty())
        return nullptr;
    auto data = nlohmann::json::parse(outcome.body, nullptr, false);
    if (data.is_discarded()) {
        hallLog("TmApiClient: answer of " + where + " is not JSON; delivered without data");
        return nullptr;
    }
    return data;
}

} // namespace

std::string TmApiClient::loggable(const std::string& url)
{
    return url.substr(0, url.find_first_of("?#"));
}

void TmApiClient::getDataFromUrl(const std::string& url, Callback callback, AnswerKind kind)
{
    send("GET", url, {}, std::move(callback), kind);
}

void TmApiClient::postDataFromUrl(const std::string& url, Callback callback, const std::string& body,
                                  AnswerKind kind)
{
    send("POST", url, body, std::move(callback), kind);
}

void TmApiClient::deleteDataFromUrl(const std::string& url, Callback callback, AnswerKind kind)
{
    send("DELETE", url, {}, std::move(callback), kind);
}

void TmApiClient::send(std::string method, const std::string& url, std::string body, Callback callback,
                       AnswerKind kind)
{
    const std::string where = method + " " + loggable(url);
    hallLog("TmApiClient " + where);
    if (!m_transport) {
        hallLog("TmApiClient: no HTTP facility; " + where + " not sent");
        if (callback)
            engine::Director::instance().runOnMainThread(
                [callback = std::move(callback)] { callback(false, nullptr, HttpOutcome{}); });
        return;
    }
    auto delivered = std::make_shared<bool>(false);
    auto done = [callback = std::move(callback), kind, where, delivered](HttpOutcome outcome) {
        if (*delivered)
            return; // an answer is delivered once
        *delivered = true;
        const bool ok = arrived(outcome);
        if (!ok)
            hallLog("TmApiClient: no answer for " + where + " (status " + std::to_string(outcome.status) + ")");
        if (callback)
            callback(ok, ok ? decode(outcome, kind, where) : nlohmann::json(nullptr), outcome);
    };
    m_transport(HttpExchange{std::move(method), url, std::move(body), m_timeoutSeconds}, std::move(done));
}

TmApiClient& theTmApiClient()
{
    static TmApiClient client;
    return client;
}

} // namespace hall
