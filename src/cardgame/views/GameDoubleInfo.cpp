/*
 * Keeps the multiplier panel's four texts in step with the doubling vote and passes the derived
 * numbers on over the event bus. onCreate binds the texts and subscribes; onResultTimeInfo then
 * computes the factors, writes them through show and posts the total. _announced holds back
 * repeated history posts until the next game start.
 */
#include "cardgame/views/GameDoubleInfo.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <cmath>
#include <cstdio>

namespace TrelMoor {

namespace E = GameEvents;

namespace {
constexpr const char* kTextNames[] = {"img_intro/time_common", "img_intro/time_mine", "img_intro/time_other",
                                      "img_intro/time_total"};
} // namespace

GameDoubleInfo::GameDoubleInfo(Key, Loader& loader)
    : WindowBase("GameDoubleInfo"), _data(loader.require<GameData>(ModuleName::GameData))
{
}

std::shared_ptr<GameDoubleInfo> GameDoubleInfo::create(Loader& loader) { return make<GameDoubleInfo>(loader); }

// Two decimals at most, with trailing zeros and then a bare point stripped: 1.5 goes "1.50" to
// "1.5", and 0.999 goes "1.00" to "1." to "1".
std::string GameDoubleInfo::timesText(double times)
{
    // The finite check comes first because infinity equals its own floor, and converting it to an
    // integer is undefined.
    if (std::isfinite(times) && std::floor(times) == times)
        return std::to_string(static_cast<long long>(times));
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", times);
    std::string s = text;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

void GameDoubleInfo::onCreate()
{
    // Only its touch area takes touches, and only while it is shown.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    for (size_t i = 0; i < _texts.size(); ++i)
        _texts[i] = find<engine::Text>(kTextNames[i]);
    if (auto area = find<engine::Widget>("touchLayer"))
        area->addClickEventListener([this](engine::Widget&) { setVisible(false); });
    setVisible(false);
    listen(E::E_EVENT_SHOW_DOUBLEINFO, [this] { setVisible(true); });
    listen(E::E_EVENT_RESULT_TIME_INFO, [this](const BusPayload::DoubleInfo& p) { onResultTimeInfo(p); });
    // Puts the texts back to 1 without posting a new total.
    listen(E::EVENT_RESULT_CLOSE, [this] { show(1, 1, 1, 1); });
    listen(E::EVENT_GAME_START, [this] { _announced = false; });
}

void GameDoubleInfo::show(double common, double mine, double other, double total)
{
    const double values[] = {common, mine, other, total};
    for (size_t i = 0; i < _texts.size(); ++i)
        if (_texts[i])
            _texts[i]->setString(timesText(values[i]));
}

void GameDoubleInfo::onResultTimeInfo(const BusPayload::DoubleInfo& p)
{
    if (!_data)
        return;
    // The posters pass the list with every declining seat already at 1; applying it again is harmless.
    const auto times = BusPayload::normaliseDoubleTimes(p.flags, p.times);
    const double common = static_cast<double>(_data->gameTimes());
    const double mine = static_cast<double>(times[0]);
    // Index 2 takes no part. The sum is cast before the halving so that a half survives: with
    // common 2 and normalised times {2, 2, 1, 1}, other is 1.5 and the total is 2 * 2 * 1.5 = 6.
    const double other = static_cast<double>(times[1] + times[3]) / 2;
    const double total = common * mine * other;
    show(common, mine, other, total);
    postEvent(E::E_EVENT_DOUBLE_TIMES_CHANGE, {total});
    // A result restored on reconnection is not news; a live one is told once per hand.
    if (!p.live || _announced)
        return;
    _announced = true;
    // The same example posts {6, 3, 2, 1.5}: the total, the total without the player's own factor,
    // then the two factors themselves.
    postEvent(E::E_EVENT_DOUBLE_CHANGE, {common * other * mine, common * other, mine, other});
}

} // namespace TrelMoor
