#include "hall/ui/MatchTimerLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/common/HallLog.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/MatchPrepareLayer.h"
#include "hall/ui/MatchRules.h"
#include "host/MatchInstance.h"

namespace hall {

MatchTimerLayer::MatchTimerLayer(std::shared_ptr<MatchRoomDaemon> daemon) : _matchRoomDaemon(std::move(daemon)) {}

std::shared_ptr<MatchTimerLayer> MatchTimerLayer::create(std::shared_ptr<MatchRoomDaemon> daemon)
{
    auto layer = engine::makeNode<MatchTimerLayer>(std::move(daemon));
    layer->build();
    subscribe(HallEventType::EVENT_ROOM_MATCH_STATUS, layer->m_subscriptions,
              [raw = layer.get()](const HallEventType::MatchInstancePtr&, int64_t) {
                  if (!raw->_matchRoomDaemon || !raw->_matchRoomDaemon->getCurrentInstance())
                      raw->refresh();
              });
    return layer;
}

const std::string& MatchTimerLayer::digits() const
{
    static const std::string none;
    return _timer ? _timer->getString() : none;
}

void MatchTimerLayer::build()
{
    setName("MatchTimerLayer");
    auto root = engine::LayoutLoader::load(kLayout);
    engine::Size size{0, 0};
    if (root) {
        addChild(root);
        if (auto bg = std::dynamic_pointer_cast<engine::Widget>(root->findDescendantByName("timer_bg"))) {
            size = bg->getContentSize();
            bg->setTouchEnabled(true);
            bg->setSwallowTouches(false);
        } else {
            hallWarn("error: " + std::string(kLayout) + ": no widget \"timer_bg\"");
        }
        _timer = std::dynamic_pointer_cast<engine::Text>(root->findDescendantByName("timer"));
    } else {
        hallWarn("error: " + std::string(kLayout) + " is missing; the timer shows no digits");
    }
    setContentSize(size);
    setPosition({0, engine::Director::instance().getWinSize().height * 0.5f});
    setVisible(true);

    m_touch = engine::EventListenerTouch::create();
    m_touch->setSwallowTouches(true);
    m_touch->onTouchBegan = [this](engine::Touch& touch, engine::Event&) {
        return getWorldBoundingBox().containsPoint(touch.getLocation());
    };
    m_touch->onTouchMoved = [this](engine::Touch& touch, engine::Event&) {
        setPosition(getPosition() + touch.getDelta());
        _moved = true;
    };
    m_touch->onTouchEnded = [this](engine::Touch& touch, engine::Event&) { onReleased(touch.getLocation()); };
    engine::Director::instance().getEventDispatcher().addListener(m_touch, *this);

    refresh();
    auto countdown = engine::RepeatForever::create(
        engine::Sequence::of(engine::DelayTime::create(1), engine::CallFunc::create([this] { tick(); })));
    countdown->setTag(kCountdownTag);
    runAction(countdown);
}


// The seconds left come from the daemon's instance each time, never counted down here.
void MatchTimerLayer::refresh()
{
    auto instance = _matchRoomDaemon ? _matchRoomDaemon->getCurrentInstance() : nullptr;
    if (!instance) {
        _timeDiff = 0;
        if (_matchRoomDaemon)
            _matchRoomDaemon->setTimerLastMatchInstance(nullptr);
        return removeSelf();
    }
    _timeDiff = instance->GetMatchStageRemainSeconds();
    if (_timer)
        _timer->setString(MatchRules::timerDigits(std::max<int64_t>(*_timeDiff, 0)));
}

void MatchTimerLayer::tick()
{
    if (!_timeDiff || *_timeDiff <= 0)
        return removeSelf();
    refresh();
}

void MatchTimerLayer::removeSelf()
{
    if (m_removing)
        return;
    m_removing = true;
    stopActionByTag(kCountdownTag);
    auto self = std::static_pointer_cast<MatchTimerLayer>(shared_from_this());
    if (_matchRoomDaemon)
        _matchRoomDaemon->removeMatchTimer();
    // A daemon that lost the timer's name cannot find it: it goes by itself.
    if (getParent())
        removeFromParent();
}

void MatchTimerLayer::onReleased(engine::Vec2 at)
{
    if (_moved) {
        _moved = false;
        setPosition(MatchRules::snapCorner(at, engine::Director::instance().getWinSize(), getContentSize()));
        return;
    }
    auto scene = engine::Director::instance().getRunningScene();
    if (scene && _matchRoomDaemon)
        scene->addChild(MatchPrepareLayer::create(_matchRoomDaemon));
    auto self = shared_from_this();
    removeFromParent();
}

} // namespace hall
