// Connects the hall's configuration, web API catalogue and utility table to the host objects;
// the start-up calls it once the host exists. Each value is read from the host when it is used.
#pragma once

namespace hall {

void connectHallToHost();

} // namespace hall
