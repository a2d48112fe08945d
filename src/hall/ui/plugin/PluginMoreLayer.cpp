/*
 * Opens and closes the strip of left-over plug-ins and keeps the unread mark on its button. _layer
 * tells whether this button's strip is open, so each way of closing has to clear it. The close
 * timer is shared state: an opening starts it only if none is pending, and firing, closing by a
 * tap or the owner's exit clears it.
 */
#include "hall/ui/plugin/PluginMoreLayer.h"

#include <optional>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/plugin/PluginBottomMoreLayer.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

// The one close timer of every "more" button, and the button that started it.
struct CloseTimer {
    std::optional<engine::Scheduler::TimerId> id;
    // Weak, so a pending timer does not keep a removed button alive.
    std::weak_ptr<PluginMoreLayer> owner;
};

CloseTimer& closeTimer()
{
    static CloseTimer timer;
    return timer;
}

engine::Scheduler& scheduler() { return engine::Director::instance().getScheduler(); }

} // namespace

PluginMoreLayer::PluginMoreLayer(Key key, std::vector<PluginEntries::Entry> entries, int scene)
    : PanelBase(key, "PluginMoreLayer"), _items(std::move(entries)), _scene(scene)
{
}

std::shared_ptr<PluginMoreLayer> PluginMoreLayer::create(std::vector<PluginEntries::Entry> entries, int scene)
{
    return make<PluginMoreLayer>(std::move(entries), scene);
}

void PluginMoreLayer::onBuild()
{
    loadPanelLayout(kLayout);
    _activityBtn = find<engine::Button>("btn");
    _tipFlagImg = find<engine::ImageView>("tip_flag_img");
    if (_activityBtn) {
        _activityBtn->loadTextureNormal(kImage);
        _activityBtn->addClickEventListener([this](engine::Widget&) {
            theAudioMgr().playClick();
            handleMoreBtnClick();
        });
    }
    refreshTipFlag();
    // An empty button needs no events, as isShowBtn() keeps it out of sight.
    if (_items.empty())
        return;
    listen(HallEventType::EVENT_UNREAD_LETTER_COUNT, [this] {
        // The setting is read at each event; while it is off the mark stays as it was.
        if (host::theConfigMgr().GetBoolConfig(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE)))
            refreshTipFlag();
    });
    // The strip removes itself on this event. Dropping the pointer makes the next tap open a new
    // strip instead of closing one that is gone.
    listen(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, [this] { _layer = nullptr; });
}

bool PluginMoreLayer::isShowBtn()
{
    if (_items.empty()) {
        stopListening();
        return false;
    }
    return true;
}

void PluginMoreLayer::onEnterTransitionFinish() { refreshTipFlag(); }

void PluginMoreLayer::onExit()
{
    auto& timer = closeTimer();
    // Only the button that started the timer cancels it; another button's pending close goes on.
    if (timer.id && timer.owner.lock().get() == this)
        stopCloseTimer();
}

bool PluginMoreLayer::tipShown() const { return _tipFlagImg && _tipFlagImg->isVisible(); }

void PluginMoreLayer::refreshTipFlag()
{
    if (!_tipFlagImg)
        return;
    // The mark shows until the messages have been clicked today, and also while the mail count is
    // not 0.
    const bool unread = theHallConfigMgr()._lastMessageClickDate != TextUtil::dayMark() || theHallDataMgr().mailCount != 0;
    _tipFlagImg->setVisible(unread);
}

void PluginMoreLayer::handleMoreBtnClick()
{
    if (_layer) {
        closePopUp();
        // Stops the shared timer whichever button started it.
        stopCloseTimer();
        return;
    }
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    _layer = PluginBottomMoreLayer::create(_items, _scene);
    scene->addChild(_layer);
    // The offset is applied in the frame's own coordinates, so it follows the frame's scale: a
    // button at (700, 50) puts the strip at (240, 95), which then goes through world to scene
    // coordinates. Without these parents the strip keeps its default position.
    if (_activityBtn && _activityBtn->getParent() && _activityBtn->getParent()->getParent()) {
        engine::Node& frame = *_activityBtn->getParent()->getParent();
        const engine::Vec2 button = frame.convertToNodeSpace(_activityBtn->getWorldPosition());
        const engine::Vec2 world = frame.convertToWorldSpace({button.x - 460, button.y + 45});
        _layer->setPosition(scene->convertToNodeSpace(world));
    }
    // A pending timer keeps its time and its owner, so it does not close a strip opened by another
    // button.
    if (!closeTimer().id)
        startCloseTimer();
}

void PluginMoreLayer::closePopUp()
{
    if (_layer) {
        _layer->removeFromParent();
        _layer = nullptr;
    }
}

void PluginMoreLayer::startCloseTimer()
{
    auto& timer = closeTimer();
    timer.owner = std::static_pointer_cast<PluginMoreLayer>(self());
    timer.id = scheduler().scheduleGlobalOnce(
        [](double) {
            auto& t = closeTimer();
            // The timer has fired, so its id is stale; left in place, it would keep later openings
            // from starting a timer.
            t.id.reset();
            // If the button is gone by now, there is nothing to close.
            if (auto owner = t.owner.lock())
                owner->closePopUp();
            t.owner.reset();
        },
        kCloseSeconds);
}

void PluginMoreLayer::stopCloseTimer()
{
    auto& timer = closeTimer();
    // With no timer pending this only clears the state, so it can be called at any time.
    if (timer.id)
        scheduler().unscheduleGlobal(*timer.id);
    timer.id.reset();
    timer.owner.reset();
}

bool PluginMoreLayer::closeTimerPending() { return closeTimer().id.has_value(); }

} // namespace hall
