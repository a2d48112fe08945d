/*
 * Switches two independent animations directly through playAnimation instead of state bits, so one
 * can change without hiding the other. Entering the panel sets the starting picture from the match
 * record and the player's own status; after that, bus events turn each animation on or off.
 */
#include "cardgame/views/UI_MatchReady.h"

#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;

std::shared_ptr<UI_MatchReady> UI_MatchReady::create(Loader& loader) { return make<UI_MatchReady>(loader); }

UI_MatchReady::UI_MatchReady(Key, Loader& loader)
    : ReadyPanelBase(loader)
{
}

void UI_MatchReady::onCreate()
{
    loadPanel(kLayout);
    _matching = addAnimation(kMatchAnimation, "animation0");
    _waitRank = addAnimation(kMatchAnimation, "animation1");
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] { playAnimation(_matching, false); });
    listen(E::E_EVENT_MATCH_WAIT_RANK, [this](const BusPayload::Flag& p) { playAnimation(_waitRank, p.on); });
    listen(E::E_EVENT_MATCH_TABLE_ANI, [this](const BusPayload::Flag& p) { playAnimation(_matching, p.on); });
    listen(E::EVENT_RESULT_CLOSE, [this] {
        // With no player of his own at the table the animation is left as it is.
        if (_data && _data->tableMyself())
            playAnimation(_matching, matchingTable());
    });
}

void UI_MatchReady::onEnter()
{
    ReadyPanelBase::onEnter();
    // Because one branch is a temporary, the conditional yields a temporary, which the const
    // reference keeps alive to the end of the method.
    const auto& match = _data ? _data->getMatchTb() : GameData::MatchTable{};
    // Waiting for the ranking comes first: if both conditions hold on entry, only the ranking
    // animation is started.
    if (match.isMatcher && match.isWaitRank)
        playAnimation(_waitRank, true);
    else if (matchingTable())
        playAnimation(_matching, true);
}

bool UI_MatchReady::matchingTable() const
{
    auto me = _data ? _data->tableMyself() : nullptr;
    return me && me->IsMatchingTable();
}

} // namespace TrelMoor
