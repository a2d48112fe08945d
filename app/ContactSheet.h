#pragma once

#include <string>
#include <vector>

namespace app {

class ClientStartup;

// The contact sheet: walks every screen (see ScreenTour.h) and writes a PNG of each stop into
// `folder` ("01-login.png", ...) and an index.html that shows them all under their names.
// Answers the stops' names in order; `error` says why the walk stopped short (its pictures are
// still written).
std::vector<std::string> writeContactSheet(ClientStartup& client, const std::string& folder, std::string& error);

} // namespace app
