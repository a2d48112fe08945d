// Connects the hall's configuration, web API catalogue and utility table to the host objects.
// The start-up calls each part at its place in the singletons' order; connectHallToHost() does
// all three. Each value is read from the host when it is used, but for the API addresses, read
// once by connectApiToHost().
#pragma once

namespace hall {

// The utility table's item lookup, the per-user configuration's host side, the resource readers'
// sources.
void connectConfigToHost();
// The web API catalogue's identity and its two addresses.
void connectApiToHost();
// The phone bridge behind theTmAppHelper.
void connectAppHelperToHost();

void connectHallToHost();

} // namespace hall
