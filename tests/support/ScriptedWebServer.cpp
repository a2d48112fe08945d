/*
 * Plugs into the scripted transport as its responder, so it is asked only when no script or queued
 * answer there matched. respond() splits the address into path and decoded fields, records the
 * request, then picks an answer by path. It gives an answer in every case, so what reaches it
 * never stays waiting for completePending().
 */
#include "ScriptedWebServer.h"

#include "engine/network/HttpClient.h"

#include <cctype>

namespace testsupport {
namespace {

// Gives -1 for a character that is not a hex digit, which decode() uses to spot a broken escape.
int hexValue(char c)
{
    if (std::isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Form and query decoding: "+" is a space, "%XX" a byte; a broken escape stays as written.
std::string decode(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // Skipping both digits keeps a decoded character from being read again: "a%2Bb+c"
            // becomes "a+b c".
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits before decoding, so an escaped "&" or "=" stays inside its field. "a=1&&b&c=x=y" gives a
// "1", b an empty value and c "x=y"; a repeated name keeps its last value.
void readFields(std::string_view text, std::map<std::string, std::string>& into)
{
    while (!text.empty()) {
        const size_t amp = text.find('&');
        const std::string_view field = text.substr(0, amp);
        const size_t eq = field.find('=');
        if (!field.empty())
            into[decode(field.substr(0, eq))] = eq == std::string_view::npos ? "" : decode(field.substr(eq + 1));
        if (amp == std::string_view::npos)
            break;
        text.remove_prefix(amp + 1);
    }
}

} // namespace

ScriptedWebServer::ScriptedWebServer()
    : m_transport(std::make_shared<testsupport::ScriptedHttpTransport>())
{
    m_transport->setResponder([this](const testsupport::ScriptedHttpTransport::Record& r) { return respond(r); });
    engine::HttpClient::instance().setTransport(m_transport);
}

// The responder captures this, and the transport is shared with the HTTP client, so it may outlive
// the server.
ScriptedWebServer::~ScriptedWebServer() { m_transport->setResponder({}); }

std::optional<testsupport::ScriptedHttpTransport::Answer>
ScriptedWebServer::respond(const testsupport::ScriptedHttpTransport::Record& r)
{
    const std::string base = baseUrl();
    const bool ours = r.url.starts_with(base) && (r.url.size() == base.size() || r.url[base.size()] == '/' ||
                                                  r.url[base.size()] == '?');
    // Refused requests return here and are not recorded.
    if (m_stopped || !ours)
        return testsupport::ScriptedHttpTransport::Answer{0, ""};
    const std::string rest = r.url.substr(base.size());
    Request request{r.method, rest.empty() ? std::string(1, '/') : rest, {}, r.body, {}};
    const size_t query = request.target.find_first_of("?#");
    request.path = request.target.substr(0, query);
    if (query != std::string::npos && request.target[query] == '?')
        readFields(std::string_view(request.target).substr(query + 1), request.params);
    // Read after the query, so a form field replaces a query field of the same name.
    if (r.method == "POST")
        readFields(r.body, request.params);
    m_requests.push_back(request);

    Answer a{200, "{}", {}};
    if (auto route = m_routes.find(request.path); route != m_routes.end())
        a = route->second(request);
    else if (auto it = m_answers.find(request.path); it != m_answers.end())
        a = it->second;
    else if (m_hasDefault)
        a = m_default;
    // The transport counts seconds: a delay of 250 ms becomes 0.25.
    return testsupport::ScriptedHttpTransport::Answer{a.status, a.body, std::chrono::duration<double>(a.delay).count()};
}

} // namespace testsupport
