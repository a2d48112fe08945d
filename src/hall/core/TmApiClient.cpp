/*
 * Sends web requests through the engine and hands back decoded answers. The three public calls
 * differ only in the HTTP method and body and meet in send(), whose completion handler checks the
 * client's lifetime, decodes the body and runs the callback. A failed exchange also reaches the
 * callback, with ok false and null data.
 */
#include "hall/core/TmApiClient.h"

#include <nlohmann/json.hpp>

#include "hall/common/HallLog.h"
#include "engine/base/JsonText.h"

namespace hall {

namespace {

nlohmann::json decode(const engine::HttpRequest& request, TmApiClient::AnswerKind kind, const std::string& where)
{
    const std::string& body = request.getResponseText();
    if (kind == TmApiClient::AnswerKind::Text)
        return body;
    // An empty body becomes null without a warning. As with text that cannot be parsed, ok stays
    // true, so callers must check the data too.
    if (body.empty())
        return nullptr;
    std::string why;
    auto data = engine::parseJsonText(body, &why);
    if (data.is_discarded()) {
        hallWarn("TmApiClient: answer of " + where + " is " + why + "; delivered without data");
        return nullptr;
    }
    return data;
}

} // namespace

std::string TmApiClient::loggable(const std::string& url)
{
    // With neither sign present the whole address is kept; "/a?Key=1" gives "/a".
    return url.substr(0, url.find_first_of("?#"));
}

engine::HttpRequestPtr TmApiClient::getDataFromUrl(const std::string& url, Callback callback, AnswerKind kind)
{
    return send("GET", url, {}, std::move(callback), kind);
}

engine::HttpRequestPtr TmApiClient::postDataFromUrl(const std::string& url, Callback callback, const std::string& body,
                                  AnswerKind kind)
{
    return send("POST", url, body, std::move(callback), kind);
}

engine::HttpRequestPtr TmApiClient::deleteDataFromUrl(const std::string& url, Callback callback, AnswerKind kind)
{
    return send("DELETE", url, {}, std::move(callback), kind);
}

engine::HttpRequestPtr TmApiClient::send(const std::string& method, const std::string& url, std::string body,
                                        Callback callback, AnswerKind kind)
{
    const std::string where = method + " " + loggable(url);
    hallLog("TmApiClient " + where);
    auto request = engine::HttpRequest::create();
    request->setResponseType(kind == AnswerKind::Text ? engine::HttpRequest::ResponseType::Text
                                                      : engine::HttpRequest::ResponseType::Json);
    // A request that cannot be opened is sent all the same: it completes as failed, later.
    request->open(method, url);
    request->setTimeout(m_timeoutSeconds);
    // The handler captures a watch and no this, so it can find out that the client has ended
    // without touching it.
    request->setOnComplete([alive = m_lifetime.watch(), callback = std::move(callback), kind, where](engine::HttpRequest& done) {
        if (!alive.alive()) {
            hallLog("TmApiClient: answer for " + where + " after the client ended; dropped");
            return;
        }
        const bool ok = done.hasArrived();
        if (!ok)
            hallWarn("TmApiClient: no answer for " + where + " (status " + std::to_string(done.getStatus()) + ")");
        if (callback)
            callback(ok, ok ? decode(done, kind, where) : nlohmann::json(nullptr), done);
    });
    // Joins the group before sending, so the group already holds the request while it runs.
    m_sent.add(request);
    request->send(std::move(body));
    return request;
}

} // namespace hall
