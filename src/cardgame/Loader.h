// Registry of the card game's compiled-in modules, reached by dotted name.
//
// require(name) answers the one instance made since the last release, making it on first use;
// release() ends every instance, so each start of the card game begins with fresh module
// state. The registry of known modules outlives releases. Modules are code compiled into the
// program: nothing is ever loaded from the search paths, which serve resources only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace TrelMoor {

class Loader {
public:
    using Instance = std::shared_ptr<void>;
    using Factory = std::function<Instance(Loader&)>;

    // Keeps a module's factory defined while it lives.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();

    private:
        friend class Loader;
        Registration(Loader* loader, std::string name, uint64_t token);
        void reset();

        Loader* _loader = nullptr;
        std::string _name;
        uint64_t _token = 0;
    };

    Loader() = default;
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;

    // Makes `name` known with a factory of T. A later definition of the same name stands in for
    // the earlier one while it lives; when it ends, the earlier one is back. Changing the
    // factory of a name ends its instance.
    template <class T>
    [[nodiscard]] Registration define(std::string name, std::function<std::shared_ptr<T>(Loader&)> make)
    {
        return add(std::move(name), typeid(T), [make = std::move(make)](Loader& l) -> Instance { return make(l); });
    }

    // A module whose instance is a default-made T, or a T made from the loader.
    template <class T>
    [[nodiscard]] Registration define(std::string name)
    {
        return define<T>(std::move(name), [](Loader& l) {
            if constexpr (std::is_constructible_v<T, Loader&>)
                return std::make_shared<T>(l);
            else
                return std::make_shared<T>();
        });
    }

    // The module's instance, or nullptr after a logged error (unknown name, another type, a
    // factory that failed or a module that requires itself while it loads). Nothing is
    // recorded for a failed name, so a later request tries again.
    template <class T>
    std::shared_ptr<T> require(std::string_view name)
    {
        return std::static_pointer_cast<T>(requireAs(name, typeid(T)));
    }

    void release();

    bool isKnown(std::string_view name) const;
    bool isLoaded(std::string_view name) const;
    std::size_t loadedCount() const { return _instances.size(); }

private:
    struct Module {
        uint64_t token;
        std::type_index type;
        Factory make;
    };

    Registration add(std::string name, std::type_index type, Factory make);
    void remove(const std::string& name, uint64_t token);
    const Module* active(std::string_view name) const;
    Instance requireAs(std::string_view name, std::type_index type);
    Instance load(std::string name, Module module);

    // Definitions of each name, the active one last.
    std::map<std::string, std::vector<Module>, std::less<>> _modules;
    uint64_t _nextToken = 1;
    std::map<std::string, Instance, std::less<>> _instances;
    std::set<std::string, std::less<>> _loading;
};

} // namespace TrelMoor
