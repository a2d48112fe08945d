/*
 * Runs the page from the state that m_module holds. onCreate binds the widgets, puts them in a
 * neutral state and asks for the data; the answer goes through onState to showWeek, which draws
 * what depends on the week. A sign-in comes back the same way, through onSignedIn, which also
 * shows the gifts. findWidgets has to run before the drawing methods, since they use the pointers
 * it stores and skip those that are null. Both requests stand between showWaiting and hideWaiting.
 */
#include "plugin/tmPluginLongSignIn/LongSignInLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/ui/ToastLayer.h"
#include "host/AnalyticsMgr.h"
#include "host/HostObjects.h"

namespace plugin {

namespace {

// Lets hideWaiting stop the delayed waiting action while the title loop on the same layer goes on.
constexpr int kWaitingTag = 0x5164;
constexpr int kTitleTag = 0x5165;

// A missing node gives null just as a node without a timeline does, so callers need one check.
std::shared_ptr<engine::Timeline> timelineOf(const std::shared_ptr<engine::Node>& node)
{
    return node ? engine::Timeline::embeddedIn(*node) : nullptr;
}

// Hidden and standing at frame 0.
void stopAnimation(const std::shared_ptr<engine::Node>& node)
{
    if (!node)
        return;
    node->setVisible(false);
    if (auto timeline = timelineOf(node))
        timeline->gotoFrameAndPause(0);
}

void loopAnimation(const std::shared_ptr<engine::Node>& node)
{
    if (!node)
        return;
    node->setVisible(true);
    if (auto timeline = timelineOf(node))
        timeline->gotoFrameAndPlay(0, true);
}

} // namespace

LongSignInLayer::LongSignInLayer(Key)
    : WindowBase("LongSignInLayer")
{
}

std::shared_ptr<LongSignInLayer> LongSignInLayer::create() { return make<LongSignInLayer>(); }

void LongSignInLayer::logEvent(const char* event) const
{
    // Without a host the event is dropped and the page works on.
    if (host::hostExists())
        host::theAnalyticsMgr().LogEvent(event, kAnalyticsLabel, 0);
}

void LongSignInLayer::onCreate()
{
    logEvent("28day_signin_popop");
    // The class id must be read before the request below: without one, a request that the cache
    // can't answer fails at once.
    m_module.initModule();
    m_gifts.initModule();
    loadLayout(kLayout);
    findWidgets();
    startTitleAnimation();
    resetView();
    // This comes before the request because a fresh cache makes the module call back inside the
    // call. hideWaiting then cancels the delayed action; in the other order the waiting layer
    // would come up with nothing left to hide it.
    showWaiting();
    m_module.requestSignInInfo({lifetime(), [this](bool ok, const std::string& message) {
                                    hideWaiting();
                                    onState(ok, message);
                                }});
}

void LongSignInLayer::findWidgets()
{
    m_panel = find("main_bg");
    m_marker = find("week_marker");
    m_frame = find("today_frame");
    m_bigFrame = find("today_frame_big");
    m_signAni = find("sign_btn_ani");
    for (size_t i = 0; i < m_titleAnis.size(); ++i)
        m_titleAnis[i] = find("title_ani_" + std::to_string(i + 1));
    m_signBtn = find<engine::Button>("sign_btn");
    if (m_signBtn)
        m_signBtn->addClickEventListener([this](engine::Widget&) { onSignIn(); });
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    // Layout names count from 1 and the arrays from 0: w = 0 binds week_1 with its children
    // week_1/gift_img and week_1/count_label.
    for (int w = 0; w < kWeeks; ++w) {
        const std::string name = "week_" + std::to_string(w + 1);
        auto tile = find(name);
        m_weekTiles[static_cast<size_t>(w)] = tile;
        m_weekGifts[static_cast<size_t>(w)] = {find<engine::ImageView>(name + "/gift_img"),
                                               find<engine::TextAtlas>(name + "/count_label")};
        // A tile that is a plain node still shows its gift but takes no clicks.
        if (auto button = std::dynamic_pointer_cast<engine::Widget>(tile))
            button->addClickEventListener([this, w](engine::Widget&) {
                // m_loaded turns true only with a successful state answer, so after a failed one
                // the week tiles do nothing.
                if (m_loaded)
                    showWeek(w + 1);
            });
    }
    for (int d = 0; d < kDaysAWeek; ++d) {
        const std::string name = "day_" + std::to_string(d + 1);
        DayTile& day = m_days[static_cast<size_t>(d)];
        day.tile = find(name);
        day.gift = {find<engine::ImageView>(name + "/gift_img"), find<engine::TextAtlas>(name + "/count_label")};
        day.day = find<engine::Text>(name + "/day_label");
        day.select = find(name + "/select_img");
        day.stamp = find(name + "/signed_img");
        day.sparkle = find(name + "/sparkle_img");
    }
}

// The title's three effects one after another, for as long as the page lives.
void LongSignInLayer::startTitleAnimation()
{
    auto play = [this](size_t i) {
        return engine::CallFunc::create([this, i] {
            if (auto timeline = timelineOf(m_titleAnis[i]))
                timeline->gotoFrameAndPlay(0, false);
        });
    };
    // One round lasts 5 seconds: the effects start at 0, 1 and 2 seconds, and 3 seconds pass
    // before the next round.
    auto cycle = engine::Sequence::of(play(0), engine::DelayTime::create(1), play(1), engine::DelayTime::create(1), play(2),
                                      engine::DelayTime::create(3));
    auto forever = engine::RepeatForever::create(cycle);
    forever->setTag(kTitleTag);
    runAction(forever);
}

void LongSignInLayer::resetView()
{
    if (m_marker)
        m_marker->setVisible(false);
    // Stays disabled until showSignButton runs, so no sign-in can be sent before the signed dates
    // are known.
    if (m_signBtn)
        m_signBtn->setEnabled(false);
    stopAnimation(m_signAni);
    stopAnimation(m_frame);
    stopAnimation(m_bigFrame);
}

void LongSignInLayer::onState(bool ok, const std::string& message)
{
    // After a failure the page stays as resetView left it, with the marker hidden and the button
    // disabled.
    if (!ok) {
        hall::ToastLayer::show(message);
        return;
    }
    m_loaded = true;
    showWeek(LongSignInModule::weekOf(m_module.getCurrentSignInDay()));
}

void LongSignInLayer::showGift(const GiftTile& tile, const SignInGift& gift) const
{
    if (tile.image)
        tile.image->loadTexture(m_gifts.getGiftShowImage(gift));
    // The dot in front is part of the string for the atlas, not of the number that getGiftCount
    // gives.
    if (tile.count)
        tile.count->setString("." + std::to_string(SignInGiftModule::getGiftCount(gift)));
}

// Needs a week from 1 to kWeeks, because week - 1 indexes m_weekTiles unchecked. weekOf of the
// current day keeps to this, as that day runs from 1 to 28.
void LongSignInLayer::showWeek(int week)
{
    m_week = week;
    const std::vector<SignInReward> rewards = m_module.getSignInRewards();
    // A day finds its reward by position, day 1 at index 0, and so relies on the module's sorting.
    // A day past the end gives null, and its tile keeps the gift it showed before.
    auto rewardOf = [&](int day) -> const SignInReward* {
        return day >= 1 && static_cast<size_t>(day) <= rewards.size() ? &rewards[static_cast<size_t>(day - 1)] : nullptr;
    };
    auto firstGiftOf = [&](int day) -> std::optional<SignInGift> {
        const SignInReward* reward = rewardOf(day);
        if (!reward)
            return std::nullopt;
        if (reward->getGifts().empty())
            hall::hallWarn("LongSignInLayer: the reward of day " + std::to_string(day) + " has no gifts");
        return reward->getFirstGift();
    };
    // The week tiles show the first gifts of days 7, 14, 21 and 28, whichever week is open.
    for (int w = 1; w <= kWeeks; ++w)
        if (auto gift = firstGiftOf(7 * w))
            showGift(m_weekGifts[static_cast<size_t>(w - 1)], *gift);
    // Only the x position follows the tile; the marker keeps its height.
    if (m_marker && m_weekTiles[static_cast<size_t>(week - 1)]) {
        m_marker->setPositionX(m_weekTiles[static_cast<size_t>(week - 1)]->getPositionX());
        m_marker->setVisible(true);
    }
    const int current = m_module.getCurrentSignInDay();
    const bool signedToday = m_module.isTodaySignIn();
    for (int i = 0; i < kDaysAWeek; ++i) {
        // The third tile (i = 2) of week 3 is day 7 * 2 + 2 + 1 = 17.
        const int day = 7 * (week - 1) + i + 1;
        const DayTile& tile = m_days[static_cast<size_t>(i)];
        if (auto gift = firstGiftOf(day))
            showGift(tile.gift, *gift);
        if (tile.day)
            tile.day->setString(std::to_string(day));
        if (tile.select)
            tile.select->setVisible(false);
        // With 9 signed dates and today still open the current day is 10, so days 1 to 9 get the
        // stamp and day 10 onwards the sparkle. Once today is signed, day 10 is stamped too.
        const bool done = day < current || (day == current && signedToday);
        if (tile.stamp)
            tile.stamp->setVisible(done);
        if (tile.sparkle)
            tile.sparkle->setVisible(!done);
    }
    showTodayFrame(week);
    showSignButton();
}

void LongSignInLayer::showTodayFrame(int week)
{
    // Both frames are stopped first, because the returns below must leave none visible and another
    // week may need the other frame.
    stopAnimation(m_frame);
    stopAnimation(m_bigFrame);
    const int current = m_module.getCurrentSignInDay();
    if (m_module.isTodaySignIn() || LongSignInModule::weekOf(current) != week)
        return;
    // The week check above keeps this between 1 and 7, as the index below needs. Day 10 in week 2
    // gives 3; day 14 gives 7, the last tile, which takes the big frame.
    const int onTile = current - 7 * (week - 1);
    const auto& frame = onTile == kDaysAWeek ? m_bigFrame : m_frame;
    const auto& tile = m_days[static_cast<size_t>(onTile - 1)].tile;
    if (!frame)
        return;
    if (tile)
        frame->setPosition(tile->getPosition());
    loopAnimation(frame);
}

void LongSignInLayer::showSignButton()
{
    const bool signedToday = m_module.isTodaySignIn();
    if (signedToday)
        stopAnimation(m_signAni);
    else
        loopAnimation(m_signAni);
    if (m_signBtn)
        m_signBtn->setEnabled(!signedToday);
}

void LongSignInLayer::onSignIn()
{
    hall::theAudioMgr().playClick();
    logEvent("28day_signin_signed");
    if (m_module.isTodaySignIn())
        return;
    // Comes first for the same reason as in onCreate: without a class id the module answers inside
    // the call.
    showWaiting();
    m_module.requestSignInDo({lifetime(), [this](bool ok, const std::string& message) {
                                  hideWaiting();
                                  onSignedIn(ok, message);
                              }});
}

void LongSignInLayer::onSignedIn(bool ok, const std::string& message)
{
    if (!ok) {
        logEvent("28day_signin_fail");
        hall::ToastLayer::show(message);
        return;
    }
    logEvent("28day_signin_success");
    showReceivedGifts();
    // The module has added today to the dates by now, so the redraw stamps the day, stops the
    // frame and disables the button. The day number itself stays: 9 dates with today open give 10,
    // and so do 10 dates with today signed.
    showWeek(LongSignInModule::weekOf(m_module.getCurrentSignInDay()));
}

void LongSignInLayer::showReceivedGifts()
{
    const std::vector<SignInGift>& gifts = m_module.getNowSignInGifts();
    hall::RewardList rewards;
    for (const SignInGift& gift : gifts)
        hall::GameClientLibUtil::rewardConfig(rewards, gift.Count, m_gifts.getGiftAnimImage(gift), m_gifts.getGiftName(gift),
                                              false);
    // The pop-ups become children of the running scene and not of this layer, so closing the page
    // does not take them along.
    auto scene = engine::Director::instance().getRunningScene();
    auto popUp = hall::nodeOf(hall::theModuleRegistry().create<hall::RewardsScreen>(
        std::string(hall::UIBehave) + ".ui.ReceiveRewardsLayer", rewards, std::nullopt));
    if (popUp && scene)
        scene->addChild(popUp);
    // An empty list must end here, since front is read below. During a game the item guide is not
    // opened either.
    if (gifts.empty() || hall::GameClientLibUtil::checkInGame())
        return;
    if (hall::TmClientLogic::checkPropConfig(gifts.front().Type, gifts.front().ItemId))
        return;
    openItemGuide(gifts.front());
}

void LongSignInLayer::openItemGuide(const SignInGift& gift)
{
    auto scene = engine::Director::instance().getRunningScene();
    auto guide = hall::requireHall<hall::PropGuideScreen>("ui.PropGuideLayer");
    auto node = hall::nodeOf(guide);
    if (!scene || !node)
        return;
    guide->setPropInfo(gift.Type, gift.ItemId);
    scene->addChild(node);
}

// Waits kWaitingDelay before showing the layer, so an answer within 0.2 seconds causes no flicker.
// Stopping the tagged action first makes a second call restart the delay instead of adding another
// action.
void LongSignInLayer::showWaiting()
{
    stopActionByTag(kWaitingTag);
    auto delayed = engine::Sequence::of(engine::DelayTime::create(kWaitingDelay), engine::CallFunc::create([this] {
                                            hall::theGameClientLibUtil().showWaitingLayer(*this, true);
                                            m_waitingShown = true;
                                        }));
    delayed->setTag(kWaitingTag);
    runAction(delayed);
}

// Covers both stages: stopping the action cancels a layer that is still to come, and
// m_waitingShown tells whether one is up and must be taken down. Calling it again changes nothing.
void LongSignInLayer::hideWaiting()
{
    stopActionByTag(kWaitingTag);
    if (m_waitingShown)
        hall::theGameClientLibUtil().showWaitingLayer(*this, false);
    m_waitingShown = false;
}

// A tap outside the panel is a tap on the background.
void LongSignInLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // If the layout has no main_bg, a tap closes nothing here.
    if (m_panel && !m_panel->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void LongSignInLayer::onClose()
{
    logEvent("28day_signin_close");
    // The page can be closed while a request is running, and its answer may then never reach
    // hideWaiting, so the shared waiting layer has to be taken down before the page goes.
    hideWaiting();
    removeFromParent();
}

} // namespace plugin
