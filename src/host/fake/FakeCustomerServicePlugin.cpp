/*
 * Records the start call on the host and does nothing more.
 */
#include "host/fake/FakeCustomerServicePlugin.h"

#include "host/fake/Host.h"

namespace host {

void FakeCustomerServicePlugin::start() { host_.call("CustomerServicePlugin", "start", {}); }

} // namespace host
