#include "cardgame/views/GamePlayAnim.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"

namespace TrelMoor {

namespace E = GameEvents;

std::shared_ptr<GamePlayAnim> GamePlayAnim::create(Loader& loader)
{
    auto layer = engine::makeNode<GamePlayAnim>(loader.require<GameData>(ModuleName::GameData));
    addEvent(E::EVENT_GAME_START, *layer, &GamePlayAnim::onGameStart);
    addEvent(E::EVENT_PLAY_ANI, *layer, &GamePlayAnim::onPlayAni);
    return layer;
}

void GamePlayAnim::onGameStart()
{
    if (!_data)
        return;
    auto client = _data->_client;
    const bool opening = _data->_isMatch || _data->_isRandValue || (client && client->GetRandStepValue());
    _data->setStartAniPlaying(opening);
    if (opening)
        runAction(engine::Sequence::of(engine::DelayTime::create(kOpeningSeconds),
                                       engine::CallFunc::create([] { postEvent(E::E_EVENT_PLAY_DISPATCH_ANI); })));
}

void GamePlayAnim::onPlayAni(const BusPayload::PlayAni& p)
{
    if (p.key != "out_kingcard")
        return;
    auto* king = std::any_cast<BusPayload::AniKingCard>(&p.arguments);
    if (!king)
        return;
    const uint16_t view = king->view;
    runAction(engine::Sequence::of(engine::DelayTime::create(kKingCardSeconds), engine::CallFunc::create([view] {
                                       postEvent(E::E_EVENT_KING_OUTCARD, {view});
                                   })));
}

} // namespace TrelMoor
