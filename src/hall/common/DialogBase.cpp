/*
 * Animates a dialog's panel in and out by chained scale actions and makes closing a one-time step.
 * closeOnce guards the way out with m_closing, then hands the panel to runCloseAnimationAndRemove,
 * which does not test the flag itself.
 */
#include "hall/common/DialogBase.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "hall/mgrs/AudioMgr.h"

namespace hall {

namespace {

engine::IntervalPtr scaleTo(double seconds, float scale) { return engine::ScaleTo::create(seconds, scale); }

} // namespace

DialogBase::DialogBase(Key, std::optional<engine::Color4B> mask)
    : WindowBase("DialogBase", mask.value_or(kDefaultMask))
{
}

std::shared_ptr<DialogBase> DialogBase::create(std::optional<engine::Color4B> mask) { return make<DialogBase>(mask); }

void DialogBase::showEnterAnimation(const engine::NodePtr& node, std::function<void()> done)
{
    // Without a node nothing is shown and `done` is not called, unlike the close below.
    if (!node)
        return;
    const auto& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    node->setScale(0); // not seen at full size before the first frame
    node->runAction(engine::Sequence::of(scaleTo(0, 0), scaleTo(0.168, 1.04f), scaleTo(0.048, 0.98f),
                                         scaleTo(0.024, 1), engine::CallFunc::create([done = std::move(done)] {
                                             if (done)
                                                 done();
                                         })));
}

void DialogBase::runCloseAnimationAndRemove(const engine::NodePtr& node, std::function<void()> done)
{
    // Held weakly, so the pending action does not keep the dialog alive; if the dialog is gone by
    // then, only `done` runs.
    std::weak_ptr<engine::Node> dialog = weak_from_this();
    auto finish = [dialog, done = std::move(done)] {
        if (done)
            done();
        if (auto self = dialog.lock())
            self->removeFromParent();
    };
    // With no panel to animate, the dialog is still removed, at once.
    if (!node) {
        finish();
        return;
    }
    node->runAction(engine::Sequence::of(scaleTo(0.024, 0.98f), scaleTo(0.048, 1.04f), scaleTo(0.168, 0),
                                         engine::CallFunc::create(std::move(finish))));
}

void DialogBase::closeOnce(bool click, const std::function<void()>& release)
{
    if (m_closing)
        return;
    // Set before `release` runs, so a close called from inside it returns early.
    m_closing = true;
    // Ends the listeners before the pop-out, as the dialog stays in place until that has finished.
    stopListening();
    if (click)
        theAudioMgr().playClick();
    if (release)
        release();
    runCloseAnimationAndRemove(_rootNode);
}

} // namespace hall
