/*
 * Drives a panel from one set of bits. A derived panel first calls loadPanel, because control
 * looks its widgets up in the loaded layout, then registers its buttons and animations and sets
 * the clock and matching bits. From then on setState applies each change to the buttons, the
 * clock, the matching animation and last the panel's own extras. The remaining methods send
 * requests or answer questions about the player, and do nothing or return false when the store is
 * absent.
 */
#include "cardgame/views/ReadyPanelBase.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Widget.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

namespace TrelMoor {

ReadyPanelBase::ReadyPanelBase(Loader& loader)
    : WindowBase("ReadyPanel")
    , _loader(loader)
    , _data(loader.require<GameData>(ModuleName::GameData))
    , _manager(loader.require<GameManager>(ModuleName::GameManager))
{
}

void ReadyPanelBase::loadPanel(std::string_view layout)
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(layout);
}

std::shared_ptr<engine::Widget> ReadyPanelBase::control(std::string_view path, unsigned bit, std::function<void()> onTap)
{
    auto widget = find<engine::Widget>(path);
    if (!widget)
        return nullptr;
    // Hidden until a setState call includes its bit. An empty onTap registers the widget for
    // visibility only.
    widget->setVisible(false);
    if (onTap)
        widget->addClickEventListener([fn = std::move(onTap)](engine::Widget&) { fn(); });
    _controls.push_back({bit, widget});
    return widget;
}

ReadyPanelBase::Animation ReadyPanelBase::addAnimation(const char* file, std::string range)
{
    Animation animation{engine::LayoutLoader::load(file), engine::LayoutLoader::loadTimeline(file), std::move(range)};
    // A file without a node gives an empty Animation, which playAnimation ignores. A node without
    // a timeline is kept and simply shown or hidden.
    if (!animation.node)
        return {};
    animation.node->setVisible(false);
    if (animation.timeline)
        animation.node->runAction(animation.timeline);
    addChild(animation.node);
    return animation;
}

void ReadyPanelBase::playAnimation(Animation& animation, bool on)
{
    if (!animation.node)
        return;
    animation.node->setVisible(on);
    if (!animation.timeline)
        return;
    if (!on)
        animation.timeline->pause();
    else if (animation.range.empty() || !animation.timeline->play(animation.range, true))
        animation.timeline->gotoFrameAndPlay(0, true);
}

std::shared_ptr<ClockUI> ReadyPanelBase::clock() const
{
    return std::dynamic_pointer_cast<ClockUI>(getChildByTag(kClockTag));
}

void ReadyPanelBase::setState(unsigned bits)
{
    _state = bits;
    // A control with several bits shows when at least one of them is set: state 6 shows a control
    // of bit 2 and hides one of bit 8.
    for (const Control& c : _controls)
        c.widget->setVisible((bits & c.bit) != 0);
    // A clock bit of 0 means the panel has no clock, so the other branch runs and removes one if
    // it is there.
    if (_clockBit && (bits & _clockBit))
        restartClock();
    else if (auto old = clock())
        old->removeFromParent();
    if (_matchingBit)
        playAnimation(_matching, (bits & _matchingBit) != 0);
    // Runs last, so an override finds the new state stored and the shared controls already
    // applied.
    applyExtra();
}

void ReadyPanelBase::restartClock()
{
    // The old clock goes first, because clock() finds it by tag and two children would share that
    // tag.
    if (auto old = clock())
        old->removeFromParent();
    auto ready = ClockUI::create(_manager);
    const GameClientState* table = _data ? _data->tableState() : nullptr;
    // 30 is used when there is no table state to give the ready time.
    ready->setClockTimeAndInterval(table ? table->_readyTime : 30, 1, 0);
    ready->setTimeOutInvoke(self(), [this](engine::Node&) { onClockTimeOut(); });
    addChild(ready, 1, kClockTag);
    ready->startClock();
}

void ReadyPanelBase::sendReady()
{
    // The sound does not depend on the store, while the request needs it.
    playEffect(GameSoundMgr::Effect::READY);
    if (_data)
        _data->sender().SendGetReady();
}

void ReadyPanelBase::playEffect(std::string_view file) const
{
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    if (table && table->SoundMgr)
        engine::AudioEngine::instance().playEffect(table->SoundMgr->getSoundPath(file));
}

void ReadyPanelBase::sendMatchTable() const
{
    if (_data && _data->roomSession())
        _data->roomSession()->SendMatchTable();
}

void ReadyPanelBase::sitDownAnywhere() const
{
    if (_data && _data->roomSession())
        _data->roomSession()->SendSitdown(host::INVALID_CHAIR_ID, host::INVALID_CHAIR_ID, "");
}

bool ReadyPanelBase::followKick()
{
    // Takes the word and empties it before acting, so a second press finds nothing pending. An
    // unknown word is cleared too, but counts as no kick.
    const std::string level = std::exchange(_highLevel, {});
    if (level == "more" && _data)
        _data->switchRoom();
    else if (level == "less")
        postEvent(GameEvents::E_EVENT_RECHARGE);
    return level == "more" || level == "less";
}

bool ReadyPanelBase::playing() const
{
    auto me = _data ? _data->tableMyself() : nullptr;
    return me && me->InPlay();
}

bool ReadyPanelBase::seated() const
{
    auto me = _data ? _data->tableMyself() : nullptr;
    return me && me->InSit();
}

bool ReadyPanelBase::ownReady() const
{
    auto me = _data ? _data->tableMyself() : nullptr;
    return me && me->InReady();
}

} // namespace TrelMoor
