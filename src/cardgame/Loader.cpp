/*
 * Keeps named module definitions and the instance loaded from each. Definitions of one name form a
 * stack whose last entry is active; require makes an instance from it once and hands out the same
 * one until release, a new definition or the removal of the active one. Each Registration owns one
 * definition, known by its token, and removes it when destroyed, so the loader must outlive its
 * registrations.
 */
#include "cardgame/Loader.h"

#include "cardgame/Print.h"

#include <exception>
#include <utility>

namespace TrelMoor {

Loader::Registration::Registration(Loader* loader, std::string name, uint64_t token)
    : _loader(loader)
    , _name(std::move(name))
    , _token(token)
{
}

Loader::Registration::Registration(Registration&& other) noexcept
    : _loader(std::exchange(other._loader, nullptr))
    , _name(std::move(other._name))
    , _token(other._token)
{
}

Loader::Registration& Loader::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        // Drops the definition held so far, which would otherwise stay on the loader with no
        // owner.
        reset();
        _loader = std::exchange(other._loader, nullptr);
        _name = std::move(other._name);
        _token = other._token;
    }
    return *this;
}

Loader::Registration::~Registration() { reset(); }

void Loader::Registration::reset()
{
    if (auto* loader = std::exchange(_loader, nullptr))
        loader->remove(_name, _token);
}

Loader::Registration Loader::add(std::string name, std::type_index type, Factory make)
{
    const uint64_t token = _nextToken++;
    _modules[name].push_back(Module{token, type, std::move(make)});
    // The next require must use the new definition, not the instance of the one it covers.
    _instances.erase(name);
    return Registration(this, std::move(name), token);
}

void Loader::remove(const std::string& name, uint64_t token)
{
    auto it = _modules.find(name);
    if (it == _modules.end())
        return;
    auto& defs = it->second;
    // Removing a covered definition must not drop the live instance. With tokens 4 and 9 under one
    // name, removing 4 keeps the instance; removing 9 drops it and makes 4 active again.
    const bool wasActive = !defs.empty() && defs.back().token == token;
    std::erase_if(defs, [token](const Module& m) { return m.token == token; });
    if (wasActive)
        _instances.erase(name);
    if (defs.empty())
        _modules.erase(it);
}

const Loader::Module* Loader::active(std::string_view name) const
{
    auto it = _modules.find(name);
    return it == _modules.end() || it->second.empty() ? nullptr : &it->second.back();
}

Loader::Instance Loader::requireAs(std::string_view name, std::type_index type)
{
    const Module* module = active(name);
    if (!module) {
        printText("require: no module named \"" + std::string(name) + "\"");
        return nullptr;
    }
    // Checked before the cached instance is looked up, so a wrong type gets null even for a loaded
    // module.
    if (module->type != type) {
        printText("require: module \"" + std::string(name) + "\" is not of the requested type");
        return nullptr;
    }
    if (auto loaded = _instances.find(name); loaded != _instances.end())
        return loaded->second;
    // If A requires B and B requires A while loading, the inner request for A gets null here
    // instead of recursing without end.
    if (_loading.contains(name)) {
        printText("require: module \"" + std::string(name) + "\" requires itself while it loads");
        return nullptr;
    }
    return load(std::string(name), *module);
}

Loader::Instance Loader::load(std::string name, Module module)
{
    // The module is a copy: a factory may define or drop modules while it runs.
    _loading.insert(name);
    Instance instance;
    try {
        instance = module.make(*this);
    } catch (const std::exception& e) {
        errorTrace("require: module \"" + name + "\" failed while loading: " + e.what());
    }
    _loading.erase(name);
    if (!instance) {
        printText("require: module \"" + name + "\" could not be loaded");
        return nullptr;
    }
    const Module* now = active(name);
    if (!now || now->token != module.token)
        return instance;  // redefined or dropped while it loaded: handed out once, not recorded
    _instances.insert_or_assign(name, instance);
    return instance;
}

// Ends instances only; definitions and registrations stay, so the next require loads a module
// afresh.
void Loader::release()
{
    // Instances may hold each other; moving the map out first keeps destructors that call
    // back into the loader away from a map being cleared.
    auto ended = std::move(_instances);
    _instances.clear();
    ended.clear();
}

bool Loader::isKnown(std::string_view name) const { return active(name) != nullptr; }

bool Loader::isLoaded(std::string_view name) const { return _instances.find(name) != _instances.end(); }

} // namespace TrelMoor
