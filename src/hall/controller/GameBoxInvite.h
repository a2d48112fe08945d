// Whether a friend's invitation to a private table is offered: it must come outside a game,
// from a friend, for a known room of a game playable at private tables, and be the inviter's
// only pending one. Offered invitations wait in the store until the open dialog closes.
#pragma once

#include "hall/mgrs/HallDataMgr.h"

namespace hall {

// The module listing the games playable at private tables.
inline constexpr std::string_view kGameBoxGameList = "rules.uibehave_3.GameBoxGameList";

// Stores the invitation and opens its dialog when none is open; drops it (one log line)
// when a test fails.
void offerGameBoxInvite(const ContactInvite& invite);

} // namespace hall
