#pragma once
#include "hall/init/HallModules.h"
#include "hall/common/HallScreens.h"
#include "hall/init/HallStartup.h"

#include <functional>
#include <memory>

namespace hall::testing {

// The hall's modules, with a do-nothing extra-configuration plug-in under both of its names.
inline ModuleRegistry hallModules()
{
    ModuleRegistry modules;
    registerModules(modules);
    for (const char* name : {"plugin.tmPluginHallExConfig.src.init", "plugin.tmPluginHallExConfig.src.64bit.init"})
        modules.addModule<HallPluginModule>(name, [] { return std::make_shared<HallPluginModule>(); });
    return modules;
}

// A fresh hall start-up with its singletons made (no scene shown); `adjust` may add or replace
// modules first.
inline std::unique_ptr<HallStartup> startHall(const std::function<void(ModuleRegistry&)>& adjust = {})
{
    ModuleRegistry modules = hallModules();
    if (adjust)
        adjust(modules);
    auto hall = std::make_unique<HallStartup>(std::move(modules));
    hall->createSingletons();
    return hall;
}

} // namespace hall::testing
