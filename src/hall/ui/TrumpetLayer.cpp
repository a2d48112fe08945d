/*
 * Plays lobby messages one at a time in a strip cut from a layout. handlePlazaMessage() queues
 * each accepted message and, when nothing is playing, calls showTrumpet(), whose action sequence
 * ends by calling showTrumpet() again with the sprite just played. That loop drains
 * _plazaScrollMsg until it is empty, which clears the strip and _trumpetPlaying, so the next
 * message starts a new loop. Positions and font size come from a sample label that loadUI() reads
 * before emptying the strip.
 */
#include "hall/ui/TrumpetLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/nodes/LayoutComponent.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/config/ServiceString.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace hall {

namespace {

// Goes through the input once, so the ampersands it writes are not escaped again: a<b becomes
// a&lt;b. Characters outside the five pass unchanged.
std::string escapedMarkup(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

TrumpetLayer::TrumpetLayer(Key key) : PanelBase(key, "TrumpetLayer") {}

void TrumpetLayer::onBuild()
{
    // Called here and not in the constructor, where a derived override would not be reached. It
    // also has to precede listen(), because it empties the queue and would drop a message already
    // taken.
    loadUI();
    listen(HallEventType::EVENT_PLAZA_MESSAGE,
        [this](int kind, int flags, const std::string& text) { handlePlazaMessage(kind, flags, text); });
}

void TrumpetLayer::loadUI()
{
    loadPanelLayout(kLayout);
    const engine::Size window = engine::Director::instance().getWinSize();
    // The root takes its share of the window first and the layout is redone after, so the sample
    // label's position is read below at the final width: a window of 1280 gives about 826.
    _rootNode->setContentSize({window.width * kWidthOfScreen, _rootNode->getContentSize().height});
    engine::LayoutComponent::doLayout(*_rootNode);
    setContentSize(_rootNode->getContentSize());

    _trumpetShowPanel = find<engine::Widget>("showPanel");
    if (_trumpetShowPanel) {
        if (auto example = find<engine::Text>(_trumpetShowPanel, "trumpet_context")) {
            _trumpetData.spritePosition = example->getPosition();
            _trumpetData.spriteAnchorPoint = example->getAnchorPoint();
            // A clone is kept because removeAllChildren() below takes the sample itself out of the
            // strip; showTrumpet() needs its font size for each message.
            _trumpetData.contextExample = std::dynamic_pointer_cast<engine::Text>(engine::NodeCloner::clone(*example));
        }
        _trumpetShowPanel->setTouchEnabled(true);
        _trumpetShowPanel->addClickEventListener([this](engine::Widget&) { onTrumpetEditBtnClick(); });
        _trumpetShowPanel->removeAllChildren();
    }
    _trumpetEditBtn = find<engine::Button>("edit_btn");
    if (_trumpetEditBtn)
        _trumpetEditBtn->addClickEventListener([this](engine::Widget&) { onTrumpetEditBtnClick(); });
    _trumpetPlaying = false;
    _plazaScrollMsg.clear();
    _isItemDelay = false;
}

void TrumpetLayer::handlePlazaMessage(int kind, int flags, const std::string& text)
{
    // Every bit of the flag has to be set; other bits in flags make no difference.
    constexpr int kFlag = ServiceString::GameDefine::MSG_FLAG_SHOW_SCROLLER;
    if ((flags & kFlag) != kFlag)
        return;
    Record record{text, kind};
    _plazaScrollMsg.push_back(record);
    theHallDataMgr().plazaMessageLog.push_back(record);
    // While a message plays, a new one just waits in the queue; the running sequence fetches it at
    // its end. Only an idle strip has to be started from here.
    if (!_trumpetPlaying) {
        showTrumpet(nullptr);
    } else if (_isItemDelay) {
        // All movement of the strip runs on _rootNode, so this stops the whole sequence, its
        // closing callback included, and two loops cannot run side by side.
        _rootNode->stopAllActions();
        showTrumpet(_delaySprite);
    }
}

std::string TrumpetLayer::templateText(const Record& record)
{
    // System messages keep their markup and can format themselves; in any other, tags appear as
    // typed instead of being parsed.
    return record.msgType == ServiceString::GameDefine::MSG_TYPE_SYSTEM ? record.context : escapedMarkup(record.context);
}

void TrumpetLayer::showTrumpet(const std::shared_ptr<engine::Sprite>& previous)
{
    _isItemDelay = false;
    if (!_trumpetShowPanel)
        return;
    if (_plazaScrollMsg.empty()) {
        _trumpetShowPanel->removeAllChildren();
        _newMoveSprite = nullptr;
        _trumpetPlaying = false;
        return;
    }
    // Copied, since pop_front() destroys the element.
    const Record record = _plazaScrollMsg.front();
    _plazaScrollMsg.pop_front();

    const engine::Size stripSize = _trumpetShowPanel->getContentSize();
    const int fontSize = _trumpetData.contextExample ? static_cast<int>(_trumpetData.contextExample->getFontSize()) : 20;
    const std::string body = templateText(record);
    const std::string markup = "<font color = '#FFFFFF' size = '" + std::to_string(fontSize) + "' > " + body + " </font> ";

    auto sprite = engine::Sprite::create();
    sprite->setContentSize(stripSize);
    auto label = engine::RichText::createWithMarkup(markup);
    label->setAnchorPoint(_trumpetData.spriteAnchorPoint);
    label->setPosition(_trumpetData.spritePosition);
    sprite->addChild(label);
    sprite->setAnchorPoint(_trumpetData.spriteAnchorPoint);
    // Starts at height 0 and slides up to the resting position.
    sprite->setPosition(_trumpetData.spritePosition.x, 0);
    _trumpetShowPanel->addChild(sprite);
    _newMoveSprite = sprite;

    const engine::Vec2 rest = _trumpetData.spritePosition;
    const engine::Rect box = label->getBoundingBox();
    // The sprite has to travel until the right end of its text reaches the strip's left edge. With
    // a left anchor of 0, rest.x 10 and a text ending at 410, endX is -410 and the way is 420
    // points, or 4.2 seconds; longer texts take longer at the same speed.
    const float endX = -box.maxX();
    const double scrollSeconds = (rest.x - endX) / kScrollSpeed;

    std::vector<engine::IntervalPtr> slideIn{engine::TargetedAction::create(sprite, engine::MoveTo::create(kSlideInSeconds, rest))};
    // The message before leaves upwards during the same 0.6 seconds in which the new one comes in.
    if (previous)
        slideIn.push_back(engine::TargetedAction::create(
            previous, engine::MoveTo::create(kSlideInSeconds, {previous->getPositionX(),
                                                               stripSize.height + previous->getContentSize().height})));
    // The callback holds the sprite weakly; if it is gone by then, showTrumpet() gets null and
    // only slides the next one in.
    std::weak_ptr<engine::Sprite> played = sprite;
    _rootNode->runAction(engine::Sequence::create({
        engine::Spawn::create(std::move(slideIn)),
        engine::DelayTime::create(kRestSeconds),
        engine::TargetedAction::create(sprite, engine::MoveTo::create(scrollSeconds, {endX, rest.y})),
        engine::CallFunc::create([this, played] { showTrumpet(played.lock()); }),
    }));
    _trumpetPlaying = true;
}

void TrumpetLayer::onTrumpetEditBtnClick()
{
    auto dialog = nodeOf(theModuleRegistry().require<Screen>(std::string(UIBehave) + ".ui.PlazaMeaasgeLayer"));
    // The dialog goes on the scene, not on this layer, so it is not bound to the strip's place or
    // lifetime. Without a dialog or a scene the tap does nothing.
    auto scene = engine::Director::instance().getRunningScene();
    if (dialog && scene)
        scene->addChild(dialog);
}

} // namespace hall
