// The hall's compiled-in modules by dotted name ("hall.uibehave_3.ui.LoginScene",
// "plugin.tmPluginHallExConfig.src.init"). A screen kind gives a new screen per request; any
// other module is made once, on its first request. Names resolve against this registry only:
// nothing is ever loaded as code from a file, so a name taken from downloaded data can reach
// no more than what was compiled in. Each layer adds its modules with registerModules().
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace hall {

struct Screen;

template <class T>
concept MadeWithoutArguments = requires { typename T::Make; } && std::is_invocable_v<typename T::Make>;

class ModuleRegistry {
public:
    // A screen kind: Kind::Make is its factory (see HallScreens.h). A later addition of the
    // same name replaces the earlier one.
    template <class Kind>
    void addScreen(std::string name, typename Kind::Make make)
    {
        Sample sample = sampleOf(make);
        add(std::move(name), {typeid(Kind), std::move(make), false, nullptr, std::move(sample)});
    }
    // A module made once, on its first request.
    template <class T>
    void addModule(std::string name, std::function<std::shared_ptr<T>()> make)
    {
        add(std::move(name), {typeid(T), std::function<std::shared_ptr<void>()>(std::move(make)), true, nullptr});
    }

    // A new screen of kind Kind; null, with one log line, for an unknown name or another kind.
    template <class Kind, class... Args>
    std::shared_ptr<Kind> create(std::string_view name, Args&&... args)
    {
        const std::any* make = factory(name, typeid(Kind));
        if (!make)
            return nullptr;
        return std::any_cast<const typename Kind::Make&>(*make)(std::forward<Args>(args)...);
    }
    // The module's one instance, or a new screen of a kind made without arguments; null, with
    // one log line, for an unknown name or another type.
    template <class T>
    std::shared_ptr<T> require(std::string_view name)
    {
        if (auto once = instance(name, typeid(T)))
            return std::static_pointer_cast<T>(*once);
        const std::any* make = factory(name, typeid(T));
        if constexpr (MadeWithoutArguments<T>)
            if (make)
                return std::any_cast<const typename T::Make&>(*make)();
        return nullptr;
    }

    bool has(std::string_view name) const { return m_entries.contains(name); }
    // The names of every screen kind, in name order.
    std::vector<std::string> screenNames() const;
    // A screen of that name made with default arguments (empty lists, zero ids, no daemon): what
    // a screen shows before it is given data. Null for an unknown name or a module.
    std::shared_ptr<Screen> createSample(std::string_view name) const;

    // prefix + part + suffix, when the part (taken from data: a plug-in name, an id) is letters
    // and digits only; otherwise none, and one log line.
    static std::optional<std::string> nameWithPart(std::string_view prefix, std::string_view part,
                                                   std::string_view suffix = {});

private:
    using Sample = std::function<std::shared_ptr<Screen>()>;
    struct Entry {
        std::type_index type;
        std::any make;
        bool once;
        std::shared_ptr<void> instance;
        Sample sample = {};
    };
    template <class Self, class... Args>
    static Sample sampleOf(const std::function<std::shared_ptr<Self>(Args...)>& make)
    {
        return [make]() -> std::shared_ptr<Screen> { return make(std::decay_t<Args>{}...); };
    }

    void add(std::string name, Entry entry);
    // The made-once instance (made now if need be), or none when `name` is no such module.
    std::optional<std::shared_ptr<void>> instance(std::string_view name, std::type_index type);
    // The screen factory, or null after a log line.
    const std::any* factory(std::string_view name, std::type_index type);

    std::map<std::string, Entry, std::less<>> m_entries;
};

// The module-path prefix of the active hall UI folder.
inline constexpr std::string_view UIBehave = "hall.uibehave_3";

// The live hall's registry (its start-up's); fails loudly when no hall runs.
ModuleRegistry& theModuleRegistry();

// requireHall(name): the module UIBehave + "." + name ("mgrs.AudioMgr"): a manager is made once,
// a screen kind gives a new screen per call.
template <class T>
std::shared_ptr<T> requireHall(std::string_view name)
{
    return theModuleRegistry().require<T>(std::string(UIBehave) + "." + std::string(name));
}

} // namespace hall
