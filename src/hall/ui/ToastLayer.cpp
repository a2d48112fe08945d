/*
 * Shows one notice at a time per text: show() goes through a replaceable operation or straight to
 * showAt(), which builds a toast, parks it above the window and starts its slide. The text in
 * theHallDataMgr().toastMsg is the shared guard against repeats; showAt() sets it and the end of
 * run() clears it. onCreate() must have measured the text before a toast is placed or moved, since
 * both use _wheight.
 */
#include "hall/ui/ToastLayer.h"

#include <cmath>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Scene.h"
#include "hall/common/HallLog.h"
#include "hall/mgrs/HallDataMgr.h"

namespace hall {

ToastLayer::ToastLayer(Key, std::string text) : WindowBase("ToastLayer"), _text(std::move(text)) {}

namespace {
ToastLayer::ShowOperation& replacedShow()
{
    static ToastLayer::ShowOperation operation;
    return operation;
}
} // namespace

void ToastLayer::show(std::string_view text, double seconds)
{
    // A copy: the operation may replace itself.
    if (auto operation = replacedShow())
        operation(text, seconds);
    else
        showAt(text, seconds, kZOrder);
}

ToastLayer::ShowOperation ToastLayer::setShowOperation(ShowOperation operation)
{
    return std::exchange(replacedShow(), std::move(operation));
}

void ToastLayer::showAt(std::string_view text, double seconds, int zOrder)
{
    // The guard holds just the latest text: after A and then B, a second B is refused, while A
    // would go up again.
    auto& shown = theHallDataMgr().toastMsg;
    if (shown == text)
        return;
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene) {
        hallWarn("ToastLayer: no running scene for \"" + std::string(text) + "\"");
        return;
    }
    // Set only once a scene is found, so a notice that failed for want of a scene can be asked for
    // again.
    shown = std::string(text);
    auto toast = make<ToastLayer>(std::string(text));
    const engine::Size window = engine::Director::instance().getWinSize();
    toast->setPosition(window.width / 2, window.height + toast->_wheight);
    scene->addChild(toast, zOrder);
    toast->run(seconds);
}

void ToastLayer::onCreate()
{
    // A notice only: touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    auto label = engine::Label::createWithSystemFont(_text, "", kFontSize);
    label->setTextColor({184, 111, 33, 255});
    // In double: 0.6 as a float would put a text exactly at the limit below it.
    const auto limit = static_cast<float>(engine::Director::instance().getWinSize().width * kWidthPart);
    // With a window 1280 wide the limit is 768: a text 500 wide gets a box of 600, and one 1000
    // wide wraps to ceil(1000 / 768) = 2 lines, 60 high.
    const engine::Size natural = label->getContentSize();
    if (natural.width < limit) {
        _thresholdLen = natural.width + 100;
        _wheight = natural.height;
    } else {
        _thresholdLen = limit;
        _wheight = std::ceil(natural.width / limit) * kLineHeight;
    }
    label->setDimensions(_thresholdLen, _wheight);

    auto box = engine::Scale9Sprite::create(kBackground);
    box->setPreferredSize({_thresholdLen, _wheight + 40});
    label->setPosition(_thresholdLen / 2, _wheight / 2 + 18);
    box->addChild(label);
    addChild(box);
}

void ToastLayer::run(double seconds)
{
    // For a height of 30 this is 48: the toast starts 30 above the top edge and stops 18 below it.
    const engine::Vec2 slide{0, 1.6f * _wheight};
    runAction(engine::Sequence::create({
        engine::MoveBy::create(0.5, {0, -slide.y}),
        engine::DelayTime::create(seconds),
        engine::MoveBy::create(0.6, slide),
        engine::CallFunc::create([this] {
            // A newer notice may be on screen by now; its guard stays.
            auto& shown = theHallDataMgr().toastMsg;
            if (shown == _text)
                shown.reset();
            // Removal comes last because it can release this toast, and the lines before it still
            // read _text.
            removeFromParent();
        }),
    }));
}

} // namespace hall
