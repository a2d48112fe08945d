// Which addresses the hall's in-app web views may open, and how they are logged. Pages come from
// configuration, adverts and plug-ins: only https (any host) and plain http to the configured
// hosts (Public.WebPlainHttpHosts) load; file:, javascript:, data: and every other scheme are
// refused. Log lines carry addresses without their query, which may hold session keys.
#pragma once

#include <string>
#include <string_view>

namespace hall::WebAddressPolicy {

bool allows(std::string_view url);
// The address up to its query or fragment.
std::string withoutQuery(std::string_view url);

// Placeholders ($UserId$, $SessionKey$) carry the player's ids: they are filled in only for https
// addresses on the app's own web hosts (the configured web page, web site and account site).
bool mayFillPlaceholders(std::string_view url);
// The address with its placeholders filled in by the host when mayFillPlaceholders allows it
// (the host itself fills trusted hosts only); any other address comes back as given.
std::string withPlaceholdersFilled(std::string_view url);

} // namespace hall::WebAddressPolicy
