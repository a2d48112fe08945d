/*
 * Drives the tournament overlay from table data and bus events. On entry the match stage picks
 * either a countdown refreshed once a second or the rank button, and later rank events refresh
 * that button. A match result first becomes an animation request held in _aniMatchResult, which is
 * posted at once or, while a deal is ending, when the result panel's close event arrives. The
 * widgets are looked up in onCreate, and a missing one only leaves its part of the display out.
 */
#include "cardgame/views/MatchLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/RankLayer.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/MatchInstance.h"
#include "host/RoomUser.h"

#include <cstdio>

namespace TrelMoor {

namespace E = GameEvents;

namespace {
// One name serves schedule, unschedule and isScheduled, so they act on the same timer.
constexpr const char* kCountdown = "match countdown";
constexpr int kRankListZ = 1;

// Pads to at least two digits and never cuts: 5 gives "05", 100 gives "100". The buffer holds the
// longest signed 64-bit value, 20 characters, with its terminator.
std::string twoDigits(int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}
} // namespace

MatchLayer::MatchLayer(Key, Loader& loader)
    : WindowBase("MatchLayer"), _loader(loader), _data(loader.require<GameData>(ModuleName::GameData))
{
}

std::shared_ptr<MatchLayer> MatchLayer::create(Loader& loader) { return make<MatchLayer>(loader); }

// For 125 seconds the rest is 5 and (125 - 5) / 60 is 2, giving "02" and "05". Hours stay in the
// minutes, so 3600 gives "60" and "00".
std::pair<std::string, std::string> MatchLayer::countdownTexts(int64_t remainSeconds)
{
    return {twoDigits((remainSeconds - remainSeconds % 60) / 60), twoDigits(remainSeconds % 60)};
}

void MatchLayer::onCreate()
{
    // The overlay lets the table's touches through; only its rank button takes them.
    setTouchEnabled(false);
    // The back key stays the table menu's.
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _countDown = find("count_down_img");
    _minutes = find<engine::TextAtlas>("count_down_img/minute_img/num_atlas");
    _seconds = find<engine::TextAtlas>("count_down_img/second_img/num_atlas");
    _rankButton = find<engine::Button>("rank_btn");
    _rankText = find<engine::Text>("rank_btn/rank_text");
    // The cast gives both entries the one pointer type a braced list needs. Both stay hidden until
    // the match stage or an event calls for them.
    for (const auto& node : {_countDown, std::static_pointer_cast<engine::Node>(_rankButton)})
        if (node)
            node->setVisible(false);
    if (_rankButton)
        _rankButton->addClickEventListener([this](engine::Widget&) { openRankList(); });
    listen(E::E_EVENT_MATCH_RESULT, [this](const BusPayload::MatchResult& p) { onMatchResult(p); });
    listen(E::EVENT_RESULT_CLOSE, [this] { postPending(); });
    listen(E::E_EVENT_MATCH_UPDATE_RANK, [this] { refreshRank(); });
}

void MatchLayer::onEnter()
{
    WindowBase::onEnter();
    if (!_data)
        return;
    const int stage = _data->getMatchTb().matchStage;
    if (stage == host::MATCH_STATUS_STAGE_ACCEPTSIGN)
        startCountdown();
    else if (stage == host::MATCH_STATUS_STAGE_MATCHING)
        refreshRank();
}

void MatchLayer::onExit()
{
    stopCountdown();
    WindowBase::onExit();
}

// Null without game data, an own user or a match. startCountdown then does nothing, and tick
// counts it as no time left.
std::shared_ptr<host::MatchInstance> MatchLayer::instance() const
{
    auto me = _data ? _data->tableMyself() : nullptr;
    return me ? me->GetMatchInstance() : nullptr;
}

// --- countdown ---

bool MatchLayer::countdownRunning() const { return isScheduled(kCountdown); }

void MatchLayer::startCountdown()
{
    if (!instance())
        return;
    stopCountdown();
    if (_countDown)
        _countDown->setVisible(true);
    // Fills in the digits at once, as the timer's first call comes a second later.
    tick();
    // That tick hides the panel when time is up, but its unschedule runs before the timer below
    // exists, so scheduling must be skipped here.
    if (_countDown && !_countDown->isVisible())
        return; // out of time on the first tick
    schedule(kCountdown, [this](double) { tick(); }, 1.0);
}

void MatchLayer::stopCountdown() { unschedule(kCountdown); }

void MatchLayer::tick()
{
    auto match = instance();
    const int64_t remain = match ? match->GetMatchStageRemainSeconds() : 0;
    const auto [minutes, seconds] = countdownTexts(remain > 0 ? remain : 0);
    if (_minutes)
        _minutes->setString(minutes);
    if (_seconds)
        _seconds->setString(seconds);
    if (remain < 1) {
        if (_countDown)
            _countDown->setVisible(false);
        stopCountdown();
    }
}

// --- rank ---

void MatchLayer::refreshRank()
{
    if (!_data || !_rankButton)
        return;
    const auto& match = _data->getMatchTb();
    const std::string text = "排名：" + std::to_string(match.rank) + "/" + std::to_string(match.matchingCount);
    if (_rankText) {
        _rankText->setString(text);
        // The new text must be set before it is measured. A text 130 wide makes the button 200
        // wide and puts the text's x at 100; the height is kept.
        const auto size = _rankButton->getContentSize();
        _rankButton->setContentSize({_rankText->getContentSize().width + kRankButtonMargin, size.height});
        _rankText->setPosition(_rankButton->getContentSize().width / 2, size.height / 2);
    }
    _rankButton->setVisible(true);
}

void MatchLayer::openRankList()
{
    if (getChildByName(RankLayer::kNodeName))
        return;
    if (auto list = RankLayer::create(_loader))
        addChild(list, kRankListZ);
}

// --- outcome ---

void MatchLayer::onMatchResult(const BusPayload::MatchResult& p)
{
    if (!_data)
        return;
    const auto& match = _data->getMatchTb();
    // Rank, rewards and winner count are copied now, so a delayed announcement shows the values of
    // this moment. A new outcome replaces one still waiting.
    switch (p.result) {
    case host::UserMatchResult::USER_MATCH_WIN:
        _aniMatchResult = BusPayload::PlayAni{
            "match_rank", BusPayload::AniMatchRank{match.rank, match.rewardsTb.value_or(GameData::RewardList{})}};
        break;
    case host::UserMatchResult::USER_MATCH_PROMOTED:
    case host::UserMatchResult::USER_MATCH_LOST:
        _aniMatchResult = BusPayload::PlayAni{
            "match_result", BusPayload::AniMatchResult{p.result == host::UserMatchResult::USER_MATCH_PROMOTED,
                                                       match.rank, match.winnerCount}};
        break;
    default:
        break; // a waiting announcement stays
    }
    if (!_data->isGameEnding())
        postPending();
}

void MatchLayer::postPending()
{
    if (!_aniMatchResult)
        return;
    // The request is taken out and cleared before posting, so a handler that leads back here finds
    // nothing to announce twice.
    const BusPayload::PlayAni announcement = std::move(*_aniMatchResult);
    _aniMatchResult.reset();
    postEvent(E::EVENT_PLAY_ANI, announcement);
}

} // namespace TrelMoor
