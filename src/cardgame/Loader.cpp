#include "cardgame/Loader.h"

#include "cardgame/Print.h"

#include <exception>
#include <utility>

namespace TrelMoor {

Loader::Registration::Registration(Loader* loader, std::string name)
    : _loader(loader)
    , _name(std::move(name))
{
}

Loader::Registration::Registration(Registration&& other) noexcept
    : _loader(std::exchange(other._loader, nullptr))
    , _name(std::move(other._name))
{
}

Loader::Registration& Loader::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        reset();
        _loader = std::exchange(other._loader, nullptr);
        _name = std::move(other._name);
    }
    return *this;
}

Loader::Registration::~Registration() { reset(); }

void Loader::Registration::reset()
{
    if (auto* loader = std::exchange(_loader, nullptr))
        loader->remove(_name);
}

Loader::Registration Loader::add(std::string name, std::type_index type, Factory make)
{
    _modules.insert_or_assign(name, Module{type, std::move(make)});
    return Registration(this, std::move(name));
}

void Loader::remove(const std::string& name)
{
    _modules.erase(name);
    _instances.erase(name);
}

Loader::Instance Loader::requireAs(std::string_view name, std::type_index type)
{
    auto module = _modules.find(name);
    if (module == _modules.end()) {
        printText("require: no module named \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (module->second.type != type) {
        printText("require: module \"" + std::string(name) + "\" is not of the requested type");
        return nullptr;
    }
    if (auto loaded = _instances.find(name); loaded != _instances.end())
        return loaded->second;
    if (_loading.contains(name)) {
        printText("require: module \"" + std::string(name) + "\" requires itself while it loads");
        return nullptr;
    }
    return load(std::string(name), module->second);
}

Loader::Instance Loader::load(std::string name, const Module& module)
{
    // Copied: a factory may define or drop modules while it runs.
    Factory make = module.make;
    _loading.insert(name);
    Instance instance;
    try {
        instance = make(*this);
    } catch (const std::exception& e) {
        errorTrace("require: module \"" + name + "\" failed while loading: " + e.what());
    }
    _loading.erase(name);
    if (!instance) {
        printText("require: module \"" + name + "\" could not be loaded");
        return nullptr;
    }
    if (!_modules.contains(name))
        return instance;  // dropped while it loaded: handed out once, not recorded
    _instances.insert_or_assign(name, instance);
    return instance;
}

void Loader::release()
{
    // Instances may hold each other; moving the map out first keeps destructors that call
    // back into the loader away from a map being cleared.
    auto ended = std::move(_instances);
    _instances.clear();
    ended.clear();
}

bool Loader::isKnown(std::string_view name) const { return _modules.find(name) != _modules.end(); }

bool Loader::isLoaded(std::string_view name) const { return _instances.find(name) != _instances.end(); }

} // namespace TrelMoor
