/*
 * Swaps a layout's text fields for edit boxes and ties their events to the dialog's state. Begin
 * and end of editing raise and lower the root on iOS, return clears _bEditClose, and onTouchEnded
 * reads that flag to decide whether a touch may close the dialog. In each event the dialog does
 * its own part first and then calls the field's callback.
 */
#include "hall/common/TextFieldDialog.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Touch.h"
#include "engine/ui/TextField.h"
#include "host/HostObjects.h"

namespace hall {

engine::EditBoxPtr TextFieldDialog::makeEditBox(std::string_view path, const Field& field)
{
    return makeEditBox(_rootNode, path, field);
}

engine::EditBoxPtr TextFieldDialog::makeEditBox(const engine::NodePtr& under, std::string_view path,
                                                const Field& field)
{
    auto textField = find<engine::TextField>(under, path);
    if (!textField)
        return nullptr;
    auto box = engine::EditBox::replaceTextField(*textField);
    box->setMaxLength(field.maxLength);
    box->setInputMode(field.mode);
    box->setInputFlag(field.flag);
    if (field.placeholderColor)
        box->setPlaceholderFontColor(*field.placeholderColor);
    // Settled once for both handlers, so a field that does not lift never starts a move back
    // either.
    const bool lifts = field.iosLift != 0 && host::hostPlatform() == host::Platform::IOS;
    // The callbacks are copied, so `field` may be a temporary, but `this` is captured raw: the box
    // must not fire after the dialog is gone.
    box->onEditingDidBegin = [this, lifts, lift = field.iosLift, onBegin = field.onBegin](engine::EditBox& b) {
        if (lifts)
            this->lift(lift);
        if (onBegin)
            onBegin(b);
    };
    box->onEditingDidEnd = [this, lifts, onEnd = field.onEnd](engine::EditBox& b) {
        if (lifts)
            this->lift(0);
        if (onEnd)
            onEnd(b);
    };
    box->onEditingReturn = [this, onReturn = field.onReturn](engine::EditBox& b) {
        _bEditClose = false;
        if (onReturn)
            onReturn(b);
    };
    return box;
}

void TextFieldDialog::lift(float by)
{
    if (!_rootNode)
        return;
    // Kept from the first lift, so that going from field to field does not add up: resting at 100,
    // a lift of 200 goes to 300, and a following lift of 150 goes to 250, not 450.
    if (!m_restingPosition)
        m_restingPosition = _rootNode->getPosition();
    engine::Vec2 to = *m_restingPosition;
    to.y += by;
    // Two moves running at once would both set the position, so the old one ends first.
    if (m_liftAction)
        _rootNode->stopAction(m_liftAction);
    m_liftAction = _rootNode->runAction(engine::MoveTo::create(kLiftSeconds, to));
    if (by == 0)
        m_restingPosition.reset();
}

void TextFieldDialog::onTouchEnded(engine::Touch& touch, engine::Event& /*event*/)
{
    if (!m_body)
        return;
    // Tested before the body's bounds, so a touch inside the body re-arms the rule too.
    if (!_bEditClose) {
        _bEditClose = true;
        return;
    }
    if (!m_body->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

} // namespace hall
