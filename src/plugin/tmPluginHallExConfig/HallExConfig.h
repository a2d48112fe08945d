// The hall's extra-configuration plug-in, as much of it as the start-up needs until the plug-in
// packages are built: loading it adds its table ExtendProperties to tm.
#pragma once

#include <map>
#include <string>

#include "hall/init/HallScreens.h"

namespace plugin {

// What the plug-in adds to tm: extra hall properties by name.
using ExtendProperties = std::map<std::string, std::string>;

class HallExConfig : public hall::HallPluginModule {
public:
    explicit HallExConfig(bool sixtyFourBit);
    bool isSixtyFourBit() const { return m_sixtyFourBit; }

private:
    bool m_sixtyFourBit;
};

} // namespace plugin
