/*
 * Reads and writes secrets through the host's credential store, with read() also moving over a
 * value found in the user defaults.
 */
#include "hall/core/ProtectedStore.h"

#include "engine/platform/UserDefault.h"
#include "host/HostObjects.h"

namespace hall::ProtectedStore {

std::string read(std::string_view key)
{
    auto& store = host::theCredentialStore();
    const std::string name(key);
    std::string value = store.read(name);
    auto& defaults = engine::UserDefault::instance();
    if (defaults.hasKey(key)) {
        std::string left = defaults.getStringForKey(key);
        defaults.deleteValueForKey(key);
        defaults.flush();
        // A value already in the store wins; the copy in the defaults was deleted above in either
        // case.
        if (value.empty() && !left.empty()) {
            store.write(name, left);
            value = left;
        }
    }
    return value;
}

void write(std::string_view key, const std::string& value)
{
    host::theCredentialStore().write(std::string(key), value);
}

} // namespace hall::ProtectedStore
