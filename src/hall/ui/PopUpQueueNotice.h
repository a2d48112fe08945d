// What a screen the daily pop-up queue can open tells the queue when it leaves: its entry name.
#pragma once

#include <string>

namespace hall {

void popUpScreenLeft(const std::string& name);

} // namespace hall
