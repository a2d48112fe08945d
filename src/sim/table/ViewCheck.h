// Whether a table client holds what the server says it should: the fields both sides keep.
#pragma once

#include "sim/table/TableServer.h"

#include <string>

namespace TrelMoor {
class GameClient;
}

namespace sim {

// Names the first field that differs; empty when the client holds the view.
std::string ViewDifference(const TrelMoor::GameClient& client, const ChairView& view);

} // namespace sim
