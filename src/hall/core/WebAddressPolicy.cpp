/*
 * Splits an address by hand into scheme and host and decides from these two whether it may load
 * and whether it may carry the player's ids. Both checks take the host through hostOf(), so letter
 * case, a user part and a port make no difference.
 */
#include "hall/core/WebAddressPolicy.h"

#include <algorithm>
#include <cctype>

#include "hall/config/HallConfigMgr.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"

namespace hall::WebAddressPolicy {

namespace {

std::string lower(std::string_view text)
{
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The host of "scheme://host[:port]/...", lower case; empty when there is none.
std::string hostOf(std::string_view rest)
{
    const size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos)
        authority = authority.substr(0, colon);
    return lower(authority);
}

} // namespace

bool allows(std::string_view url)
{
    const std::string scheme = lower(url.substr(0, url.find(':')));
    // Text without a colon would count as all scheme, so it is refused here.
    if (url.find(':') == std::string_view::npos || url.substr(scheme.size(), 3) != "://")
        return false;
    const std::string host = hostOf(url.substr(scheme.size() + 3));
    if (host.empty())
        return false;
    if (scheme == "https")
        return true;
    if (scheme != "http")
        return false;
    // The app-wide settings are read at login (loadConfig); before that no plain host is allowed.
    const auto& hosts = theHallConfigMgr()._webPlainHttpHosts;
    return std::ranges::any_of(hosts, [&](const std::string& allowed) { return lower(allowed) == host; });
}

std::string withoutQuery(std::string_view url)
{
    return std::string(url.substr(0, url.find_first_of("?#")));
}

bool mayFillPlaceholders(std::string_view url)
{
    constexpr std::string_view kHttps = "https://";
    if (lower(url.substr(0, kHttps.size())) != kHttps)
        return false;
    const std::string host = hostOf(url.substr(kHttps.size()));
    if (host.empty())
        return false;
    const auto& config = theHallConfigMgr();
    for (const std::string* own : {&config._webPageUrl, &config._webSiteUrl, &config._accountSiteUrl}) {
        // A configured address that is empty or has no "://" is skipped and can match no host.
        const size_t scheme = own->find("://");
        if (scheme != std::string::npos && hostOf(std::string_view(*own).substr(scheme + 3)) == host)
            return true;
    }
    return false;
}

std::string withPlaceholdersFilled(std::string_view url)
{
    const std::string address(url);
    return mayFillPlaceholders(address) ? host::theAppDelegateBase().replaceUrl(address) : address;
}

} // namespace hall::WebAddressPolicy
