// Interactive props thrown from the player card, and the usable items offered there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TrelMoor {

struct InteractiveProp {
    int id = 0;
    std::string name;
    std::string strName;  // icon name in the sprite sheets
    std::string explain;  // charm change, in the prop list's digit font
    int price = 0;        // shown when the player holds none
    int holdCount = 0;    // refreshed from the player's items each time the card is shown

    std::string iconPath() const { return "TrelMoor/images/player/" + strName + ".png"; }
};

struct UsableItem {
    int id = 0;     // item id for buying and using
    int expid = 0;  // key of the item in the player's item list
    std::string name;
    bool callback = false;  // used through a room-server request while the score is below 0
    int cdtime = 0;         // cool-down in seconds, counted from usetime
    int64_t usetime = 0;    // last use, kept at run time
    bool timeexpert = false;  // time-limited: tapping buys one more
    bool helpCard = false;    // the card counter
};

class PropConfig {
public:
    PropConfig();

    InteractiveProp* findProp(int id);
    UsableItem* findItem(int id);

    std::vector<InteractiveProp> props;  // list 0
    std::vector<UsableItem> items;       // list 1
};

} // namespace TrelMoor
