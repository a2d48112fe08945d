// The way into the bank from the hall's bank button: with a remembered password (and remembering
// on) it logs in at once under the global waiting layer, and the hub opens the bank on the
// answer; otherwise the bank login dialog opens on the running scene. The button plays its click
// and logs its tap itself.
#pragma once

#include <string>

namespace hall {

class BankEntry {
public:
    static void enter();
    // The password to log in with at once: the remembered one while remembering is on, else "".
    static std::string rememberedPassword();
};

} // namespace hall
