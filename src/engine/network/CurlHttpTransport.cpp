/*
 * Runs HTTP requests side by side on one libcurl multi handle. start() hands a request to libcurl,
 * and poll() must then be called repeatedly to move the data, collect finished transfers and apply
 * timeouts. m_transfers owns the state of each running transfer, keyed by its easy handle, and
 * libcurl's callbacks write into that state. finish() takes a transfer out and reports to its
 * request, while the abandon functions drop transfers without telling the request.
 */
#include "engine/network/CurlHttpTransport.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"

#include <curl/curl.h>

#include <cstdint>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace engine {

// libcurl's callbacks hold a raw pointer to this, so it must stay at one address until its easy
// handle is cleaned up.
struct CurlHttpTransport::Transfer {
    HttpRequestPtr request;
    // Tells apart two transfers whose easy handles had the same address.
    uint64_t serial = 0;
    // On the same clock as the time passed to poll().
    double startedAt = 0;
    // A copy taken at the start, so later changes to the transport's limits leave a running
    // transfer alone.
    Limits limits;
    std::string received;
    size_t headerBytes = 0;
    std::string refused;  // why the answer was cut off, when it was
};

namespace {

// A short count makes libcurl stop the transfer with a write error.
size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<CurlHttpTransport::Transfer*>(user);
    const size_t n = size * count;
    // Written as a subtraction so that no sum can overflow; it can't wrap, because received never
    // grows past the cap. With a cap of 1000 and 900 held, 100 more bytes pass and 101 are
    // refused.
    if (n > t.limits.maxBodyBytes - t.received.size()) {
        t.refused = "body larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes";
        return 0;
    }
    t.received.append(data, n);
    return n;
}

size_t countHeader(char*, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<CurlHttpTransport::Transfer*>(user);
    const size_t n = size * count;
    // Headers are only counted, not kept; a total exactly at the cap still passes.
    t.headerBytes += n;
    if (t.headerBytes > t.limits.maxHeaderBytes) {
        t.refused = "headers larger than " + std::to_string(t.limits.maxHeaderBytes) + " bytes";
        return 0;
    }
    return n;
}

// Keeps request parameters out of the log: "/a/b?id=7" becomes "/a/b". Without a query or fragment
// the whole text is returned.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

CURLM* multi(void* m) { return static_cast<CURLM*>(m); }

} // namespace

CurlHttpTransport::CurlHttpTransport()
{
    static std::once_flag once;
    // The global setup is for the whole process and must precede other curl calls, however many
    // transports are made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

CurlHttpTransport::~CurlHttpTransport()
{
    // Easy handles have to leave the multi handle before it is cleaned up.
    abandonAll();
    curl_multi_cleanup(multi(m_multi));
}

void CurlHttpTransport::start(HttpRequestPtr request, double now)
{
    CURL* easy = curl_easy_init();
    if (!easy || !m_multi) {
        if (easy)
            curl_easy_cleanup(easy);
        // Status 0 with an empty body stands for a failed exchange. The lambda holds its own copy
        // of the request pointer.
        Director::instance().runOnMainThread([request] { request->complete(0, ""); });
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->startedAt = now;
    transfer->serial = ++m_lastSerial;
    transfer->limits = m_limits;

    curl_easy_setopt(easy, CURLOPT_URL, request->getUrl().c_str());
    // Other schemes that libcurl knows, such as file, are refused.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Stops libcurl from using signals, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    // Moving the unique_ptr into the map later doesn't move the Transfer, so this pointer stays
    // good.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, countHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // An announced length past the cap fails before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_limits.maxBodyBytes));
    if (request->getMethod() == "POST") {
        // libcurl announces a form-encoded body.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(request->getBody().size()));
        // Copies the body at this call, so the size must be set before it; without the size the
        // copy would end at the first zero byte.
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request->getBody().c_str());
    } else if (request->getMethod() == "DELETE") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
    }
    if (curl_multi_add_handle(multi(m_multi), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        Director::instance().runOnMainThread([request] { request->complete(0, ""); });
        return;
    }
    m_transfers.emplace(easy, std::move(transfer));
    int running = 0;
    // Gets the transfer going at once; even if it ends here, its result waits for poll().
    curl_multi_perform(multi(m_multi), &running);
}

void CurlHttpTransport::waitForActivity(int upToMs)
{
    // With no transfers, curl_multi_poll would still sleep for the whole time.
    if (m_transfers.empty())
        return;
    int ready = 0;
    curl_multi_poll(multi(m_multi), nullptr, 0, upToMs, &ready);
}

// Gathers finished and overdue transfers first and reports them afterwards, because a request's
// handler may start or abandon transfers and so change the map.
void CurlHttpTransport::poll(double now)
{
    if (m_transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(multi(m_multi), &running);

    // Each with its serial: a handler may abandon a transfer and a new one reuse its handle.
    std::vector<std::tuple<void*, uint64_t, int>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi(m_multi), &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        long code = 0;
        // An HTTP error such as 404 is still a completed exchange and keeps its status; code stays
        // 0 only when the transfer itself failed.
        if (msg->data.result == CURLE_OK) {
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &code);
        } else if (auto it = m_transfers.find(msg->easy_handle); it != m_transfers.end()) {
            const Transfer& t = *it->second;
            // The recorded reason goes first, since libcurl would report a refusal by a callback
            // only as a write error.
            const std::string why = !t.refused.empty() ? t.refused
                                    : msg->data.result == CURLE_FILESIZE_EXCEEDED
                                        ? "body larger than " + std::to_string(t.limits.maxBodyBytes) + " bytes"
                                        : std::string(curl_easy_strerror(msg->data.result));
            logWarning("http: " + withoutQuery(t.request->getUrl()) + " failed: " + why);
        }
        if (auto it = m_transfers.find(msg->easy_handle); it != m_transfers.end())
            done.emplace_back(msg->easy_handle, it->second->serial, int(code));
    }
    std::vector<std::pair<void*, uint64_t>> late;
    for (auto& [easy, transfer] : m_transfers)
        if (now - transfer->startedAt + 1e-9 >= transfer->request->getTimeout())
            late.emplace_back(easy, transfer->serial);
    // Finished ones go first, so a transfer that is both done and overdue counts as done; finish()
    // no longer finds it in the second loop.
    for (auto& [easy, serial, status] : done)
        finish(easy, serial, status);
    for (auto& [easy, serial] : late)
        finish(easy, serial, 0, true);
}

void CurlHttpTransport::finish(void* easy, uint64_t serial, int status, bool timedOut)
{
    auto it = m_transfers.find(easy);
    // An earlier handler in the same poll may have removed this transfer or put a new one under
    // the same handle.
    if (it == m_transfers.end() || it->second->serial != serial)
        return;
    // Taken out of the map before the request is told, so its handler can freely start or abandon
    // others.
    auto transfer = std::move(it->second);
    m_transfers.erase(it);
    curl_multi_remove_handle(multi(m_multi), static_cast<CURL*>(easy));
    curl_easy_cleanup(static_cast<CURL*>(easy));
    if (timedOut) {
        transfer->request->timeOut();
        return;
    }
    // A failed exchange carries no body.
    transfer->request->complete(status, status == 0 ? std::string() : std::move(transfer->received));
}

void CurlHttpTransport::abandonAll()
{
    for (auto& [easy, transfer] : m_transfers) {
        curl_multi_remove_handle(multi(m_multi), static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    m_transfers.clear();
}

void CurlHttpTransport::abandon(const HttpRequest& request)
{
    for (auto it = m_transfers.begin(); it != m_transfers.end(); ++it) {
        if (it->second->request.get() != &request)
            continue;
        curl_multi_remove_handle(multi(m_multi), static_cast<CURL*>(it->first));
        curl_easy_cleanup(static_cast<CURL*>(it->first));
        m_transfers.erase(it);
        // Erasing invalidates the iterator, so the loop must end here. A request that isn't
        // running is ignored.
        return;
    }
}

} // namespace engine
