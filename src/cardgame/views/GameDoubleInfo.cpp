#include "cardgame/views/GameDoubleInfo.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

namespace TrelMoor {

namespace E = GameEvents;

std::shared_ptr<GameDoubleInfo> GameDoubleInfo::create(Loader& loader)
{
    auto layer = engine::makeNode<GameDoubleInfo>(loader.require<GameData>(ModuleName::GameData));
    auto* self = layer.get();
    addEvent(E::EVENT_GAME_START, *layer, GameEventListener<void>([self] { self->_announced = false; }));
    addEvent(E::E_EVENT_RESULT_TIME_INFO, *layer, &GameDoubleInfo::onResultTimeInfo);
    return layer;
}

void GameDoubleInfo::onResultTimeInfo(const BusPayload::DoubleInfo& p)
{
    // A result restored on reconnection is not news.
    if (!p.live || _announced || !_data)
        return;
    _announced = true;
    const double mine = static_cast<double>(p.times[0]);
    const double others = static_cast<double>(p.times[1] + p.times[3]) / 2;
    const double deal = static_cast<double>(_data->_gameTimes);
    postEvent(E::E_EVENT_DOUBLE_CHANGE, {deal * mine * others, deal * others, mine, others});
}

} // namespace TrelMoor
