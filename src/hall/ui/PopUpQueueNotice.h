// What a screen the daily pop-up queue can open tells the queue when it leaves: its entry name.
#pragma once

#include <string>

namespace hall {

void popUpScreenLeft(const std::string& name);

} // namespace hall

namespace hall {

// Shows the daily pop-up queue's first entry when it is due.
void popUpQueueStart();
// Empties the queue for this login.
void popUpQueueClear();
// Builds the list of payment plug-ins.
void loadPaymentPlugins();

} // namespace hall
