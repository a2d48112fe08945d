/*
 * Shows short hints in the player's first deals. A game start advances a counter kept on the
 * device and forgets which hints were shown; a tip-layer event then either hides the panel or lets
 * chooseTip() pick a hint, which stays up for a few seconds. Choosing also records the hint, so
 * chooseTip() is not a plain query: asking twice with the same cards can give a different answer.
 */
#include "cardgame/views/GameTips3.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/models/GameData.h"

#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <stdexcept>

namespace TrelMoor {

namespace GS = GameShare;

namespace {
constexpr const char* kHideKey = "GameTips3.hide";
}

std::shared_ptr<GameTips3> GameTips3::create(Loader& loader)
{
    return make<GameTips3>(loader);
}

GameTips3::GameTips3(Key, Loader& loader)
    : WindowBase("GameTips3")
    , _loader(&loader)
    , _data(loader.require<GameData>(ModuleName::GameData))
{
    // The later methods use _data without a null check, so construction must fail here when the
    // store is missing.
    if (!_data)
        throw std::runtime_error("GameTips3: the table-state store is required");
}

void GameTips3::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    _counter = engine::UserDefault::instance().getIntegerForKey(kCounterKey, 0);
    loadLayout(kLayout);
    _title = find("img_tips/label_title");
    _text = find("img_tips/label_tips");
    if (auto touch = find("touch_layout"))
        touch->setVisible(false);
    setVisible(false);

    listen(GameEvents::EVENT_GAME_START, [this] { onGameStart(); });
    listen(GameEvents::EVENT_SHOW_TIP_LAYER,
           [this](const BusPayload::TipLayer& p) { onShowTip(p.show, p.lead, p.hand, p.usable); });
}

void GameTips3::onGameStart()
{
    _shownThisDeal.clear();
    // The counter goes up before the deal's first hint is chosen: deals 1, 2 and 3 pass the limit
    // in chooseTip() and the fourth is refused.
    ++_counter;
    auto& defaults = engine::UserDefault::instance();
    defaults.setIntegerForKey(kCounterKey, _counter);
    defaults.flush();
}

// Tests and records in one step: insert() reports true the first time a number goes in during a
// deal, false afterwards.
bool GameTips3::takeIfUnseen(int tip)
{
    return _shownThisDeal.insert(tip).second;
}

std::optional<int> GameTips3::chooseTip(const Cards& lead, const Cards& hand, const Cards& usable)
{
    if (lead.empty() || hand.empty() || usable.empty() || _counter > kLastNoviceDeal)
        return std::nullopt;
    if (!_data->logic())
        return std::nullopt;
    const GameLogic& rules = *_data->logic();
    // A trump lead gets no hint, so from here on the led suit is a plain one.
    if (rules.GetLogicColor(lead.front()) == GS::LOGIC_CARD_COLOR_MAIN)
        return std::nullopt;

    const int ledSuit = rules.GetLogicColor(lead.front());
    const bool allOfSuit =
        std::all_of(usable.begin(), usable.end(), [&](uint8_t c) { return rules.GetLogicColor(c) == ledSuit; });
    // takeIfUnseen() has to stay last in these conditions; placed earlier, it would use up a hint
    // whose situation does not apply.
    if (allOfSuit && takeIfUnseen(0))
        return 0;
    const bool anyTrump = std::any_of(usable.begin(), usable.end(),
                                      [&](uint8_t c) { return rules.GetLogicColor(c) == GS::LOGIC_CARD_COLOR_MAIN; });
    if (rules.GetCardsType(lead) == GS::CARD_TYPE_SINGLE && anyTrump && takeIfUnseen(1))
        return 1;
    // Odd view ids count as the player's side and even ones as the other: winner 2 leads to hint
    // 2, winner 3 to hint 3.
    const bool otherSideWinning = _data->turnWinViewId() % 2 == 0;
    if (takeIfUnseen(otherSideWinning ? 2 : 3))
        return otherSideWinning ? 2 : 3;
    // Hints 4 and 5 are reached only after the matching one of hints 2 and 3 has been used this
    // deal. Hint 4 fits totals from 60 to 79, so 80 is already outside.
    const int64_t attackers = _data->winScore() + _data->punishScore();
    const bool weDeclare = _data->bankerViewId() % 2 == 1;
    if (weDeclare && attackers >= 60 && attackers < 80 && takeIfUnseen(4))
        return 4;
    if (!weDeclare && attackers == 0 && takeIfUnseen(5))
        return 5;
    return std::nullopt;
}

void GameTips3::onShowTip(bool show, const Cards& lead, const Cards& hand, const Cards& usable)
{
    if (!show) {
        hidePanel();
        return;
    }
    if (auto tip = chooseTip(lead, hand, usable))
        showTip(*tip);
    else
        hidePanel();
}

void GameTips3::showTip(int tip)
{
    auto table = _loader->require<TrelMoorTable>(ModuleName::TrelMoor);
    if (table && table->ConfigMgr) {
        const auto& strings = table->ConfigMgr->getStrCfg();
        ViewLayout::setText(_title, strings.text("NEWER_TITLES", tip));
        ViewLayout::setText(_text, strings.text("NEWER_TIPS", tip));
    }
    // Drops the previous hint's timer. Without this, a hint shown two seconds after another would
    // vanish after one second instead of three.
    unschedule(kHideKey);
    setVisible(true);
    scheduleOnce(kHideKey, [this](double) { setVisible(false); }, kShowSeconds);
}

void GameTips3::hidePanel()
{
    unschedule(kHideKey);
    setVisible(false);
}

} // namespace TrelMoor
