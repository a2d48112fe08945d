/*
 * Gives views the deal's rules, the images of an equipped card frame and the point value of a
 * card. The frame lookups share one helper that reads the equipment config, and they turn a
 * missing config or entry into an empty string.
 */
#include "cardgame/views/ViewCards.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/Card.h"
#include "cardgame/config/EquipConfig.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/GameConfigMgr.h"

namespace TrelMoor::ViewCards {

const GameLogic& rules(Loader& loader)
{
    if (auto logic = loader.require<GameLogic>(ModuleName::GameLogic))
        return *logic;
    // Built on the first failure and reused after that, so callers get a valid reference even
    // without the module.
    static const GameLogic fallback;
    return fallback;
}

namespace {
const CardFrameLook* cardFrameLook(Loader& loader, uint32_t itemId)
{
    auto config = loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
    return config ? config->getEquipCfg().cardFrame(static_cast<int>(itemId)) : nullptr;
}
} // namespace

std::string smallCardFrame(Loader& loader, uint32_t itemId)
{
    const auto* look = cardFrameLook(loader, itemId);
    return look ? look->small : std::string();
}

std::string normalCardFrame(Loader& loader, uint32_t itemId)
{
    const auto* look = cardFrameLook(loader, itemId);
    return look ? look->normal : std::string();
}

int points(uint8_t card)
{
    const auto value = Card::value(card);
    // Jokers are ruled out before the value is compared, so none can score through its value.
    if (Card::color(card) == Card::CARD_COLOR_JOKER)
        return 0;
    if (value == Card::CARD_VALUE_10 || value == Card::CARD_VALUE_K)
        return 10;
    return value == Card::CARD_VALUE_5 ? 5 : 0;
}

} // namespace TrelMoor::ViewCards
