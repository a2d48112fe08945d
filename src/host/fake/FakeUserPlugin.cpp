/*
 * A login only takes effect when the host's queue delivers it.
 */
#include "host/fake/FakeUserPlugin.h"

#include "host/fake/Host.h"

namespace host {

void FakeUserPlugin::login()
{
    host_.call("UserPlugin", "login", {});
    host_.defer("UserPlugin.login", [this] { logined = true; });
}

} // namespace host
