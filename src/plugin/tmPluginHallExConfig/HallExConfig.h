// The hall's extra-configuration plug-in: the settings of this app that the hall's generic code
// reads but does not define. Loading it (the start-up's last step) puts the room kinds' table
// ExtendProperties into tm (analytics constant name -> room key text) and gives the hall's
// config manager the first-run guide's configuration (quest 203, a fresh record per call).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "hall/common/HallScreens.h"

namespace plugin {

// What the plug-in adds to tm: a room analytics constant's name -> its room key text.
using ExtendProperties = std::map<std::string, std::string>;

class HallExConfig : public hall::HallPluginModule {
public:
    // The quest the first-run guide asks for and whose rewards it shows.
    static constexpr int64_t kNoviceTaskId = 203;

    explicit HallExConfig(bool sixtyFourBit);
    bool isSixtyFourBit() const { return m_sixtyFourBit; }

    // The rows of the room analytics table that a room kind leads to.
    static ExtendProperties extendProperties();

private:
    bool m_sixtyFourBit;
};

} // namespace plugin
