/*
 * Fills three tables of looks, keyed by item id, when constructed and answers lookups from them.
 * Lookups return pointers into those tables, or null for an unknown id, so a result must not
 * outlive the EquipConfig. hasLook() picks the table by equipment kind, and infoTextColour()
 * builds on theme().
 */
#include "cardgame/config/EquipConfig.h"

#include "cardgame/conf/ConstDef.h"

namespace TrelMoor {

namespace {

template <class Map>
const typename Map::mapped_type* find(const Map& map, int id)
{
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

EquipConfig::EquipConfig()
{
    const Rgb gold{255, 186, 65};
    // Id 0 has an entry with an empty path, so theme(0) is not null and hasLook() answers true for
    // it.
    themes[0] = {"", gold, Rgb{122, 255, 231}};
    for (int id : {2101, 2501})
        themes[id] = {"public/ui/theme/theme_2101.csb", gold, std::nullopt};
    for (int id : {2102, 2502})
        themes[id] = {"public/ui/theme/theme_2102.csb", gold, std::nullopt};

    const std::pair<int, const char*> frames[] = {
        {2201, "spring"}, {2202, "dog"}, {2203, "qixi"},
        {2214, "snowman"}, {2215, "christmas"}, {2216, "pig"},
    };
    for (auto [id, name] : frames) {
        const std::string csb = std::string("public/ui/frame/ani_head_") + name + ".csb";
        headFrames[id] = csb;
        // Each frame is reachable by two ids: 2201 and 2601 both give ani_head_spring.csb.
        headFrames[id + 400] = csb;
    }

    const CardFrameLook hai{"public/images/card_frame/frame_hai_1.png",
                            "public/images/card_frame/frame_hai_2.png"};
    cardFrames[2701] = hai;
    cardFrames[2801] = hai;
}

const ThemeLook* EquipConfig::theme(int itemId) const { return find(themes, itemId); }
const std::string* EquipConfig::headFrame(int itemId) const { return find(headFrames, itemId); }
const CardFrameLook* EquipConfig::cardFrame(int itemId) const { return find(cardFrames, itemId); }

bool EquipConfig::hasLook(int kind, int itemId) const
{
    switch (kind) {
    case ConstDef::BackGround:
        return theme(itemId) != nullptr;
    case ConstDef::HeadFrame:
        return headFrame(itemId) != nullptr;
    case ConstDef::CardFrame:
        return cardFrame(itemId) != nullptr;
    default:
        return false;
    }
}

std::optional<Rgb> EquipConfig::infoTextColour(int themeId, bool siblingEdition) const
{
    const ThemeLook* look = theme(themeId);
    if (!look)
        return std::nullopt;
    // Theme 0 gives 122, 255, 231 here, but gold when siblingEdition is true; 2101 has no second
    // colour and gives gold either way.
    if (look->srgb && !siblingEdition)
        return look->srgb;
    return look->rgb;
}

} // namespace TrelMoor
