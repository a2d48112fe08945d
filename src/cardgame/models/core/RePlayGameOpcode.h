// Message kinds of recorded replay steps: a replay records the table protocol's server and
// shared messages, so its kinds are the protocol's own sub-command ids.
#pragma once

#include "cardgame/models/core/GameOpcode.h"

namespace TrelMoor {

namespace RePlayGameOpcode = GameOpcode;

} // namespace TrelMoor
