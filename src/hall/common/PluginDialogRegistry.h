// Dialogs that plug-in packages offer to the hall by module name. A package registers its
// dialog factory for as long as its Registration lives; the hall creates dialogs by name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

namespace hall {

class PluginDialogRegistry {
public:
    using Factory = std::function<std::shared_ptr<engine::Node>()>;

    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept { *this = std::move(other); }
        Registration& operator=(Registration&& other) noexcept;
        ~Registration() { reset(); }
        void reset();

    private:
        friend class PluginDialogRegistry;
        Registration(PluginDialogRegistry* registry, std::string name, int serial)
            : m_registry(registry), m_name(std::move(name)), m_serial(serial) {}
        PluginDialogRegistry* m_registry = nullptr;
        std::string m_name;
        int m_serial = 0;
    };

    // A later registration of the same name replaces the earlier one.
    [[nodiscard]] Registration add(std::string name, Factory factory);
    // A new dialog of that module; none (and a log line) when no package offers it.
    std::shared_ptr<engine::Node> create(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    struct Entry {
        Factory factory;
        int serial = 0;
    };
    std::map<std::string, Entry, std::less<>> m_entries;
    int m_nextSerial = 1;
};

PluginDialogRegistry& thePluginDialogRegistry();

} // namespace hall
