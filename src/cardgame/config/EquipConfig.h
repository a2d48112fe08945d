// Equipment looks by kind (ConstDef::EquipType): table themes, animated head frames and card
// frames, each by item id.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace TrelMoor {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

struct ThemeLook {
    std::string csb;          // looping layout behind the table; empty: none
    Rgb rgb;                  // colour of the table's info texts
    std::optional<Rgb> srgb;  // theme 0 only: used instead of rgb
};

struct CardFrameLook {
    std::string normal;
    std::string small;
};

class EquipConfig {
public:
    EquipConfig();

    // Whether an item of a kind (ConstDef::EquipType) has a look.
    bool hasLook(int kind, int itemId) const;

    // Lookups answer nothing for ids that are not in the table; the views then show nothing.
    const ThemeLook* theme(int itemId) const;
    const std::string* headFrame(int itemId) const;
    const CardFrameLook* cardFrame(int itemId) const;

    // Colour of the table's info texts under a theme: theme 0 takes srgb, except in the
    // sibling edition, which keeps rgb. Unknown themes answer nothing.
    std::optional<Rgb> infoTextColour(int themeId, bool siblingEdition) const;

    std::map<int, ThemeLook> themes;
    std::map<int, std::string> headFrames;
    std::map<int, CardFrameLook> cardFrames;
};

} // namespace TrelMoor
