/*
 * Builds a message box out of engine nodes and keeps the list of boxes that wait for an answer.
 * Both buttons lead to press(), which records the result, takes the box off the list and the
 * scene, and only then runs the callback. A box from create() never joins the list, but is
 * answered the same way.
 */
#include "host/MessageBoxLayer.h"

#include "engine/ui/Button.h"
#include "engine/base/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Text.h"
#include "host/HostEnums.h"

#include <algorithm>

namespace host {
namespace {
constexpr uint8_t kDimOpacity = 150;
constexpr engine::Size kButtonSize{200, 64};

std::vector<std::shared_ptr<MessageBoxLayer>>& shown()
{
    engine::Director::instance(); // made first, so it outlives the held boxes at exit
    static std::vector<std::shared_ptr<MessageBoxLayer>> boxes;
    return boxes;
}
} // namespace

MessageBoxLayer::MessageBoxLayer(std::string text, int type, Callback callback)
    : text_(std::move(text)), type_(type), callback_(std::move(callback))
{
    setName("MessageBoxLayer");
}

std::shared_ptr<MessageBoxLayer> MessageBoxLayer::create(const std::string& text, int type, Callback callback)
{
    auto box = std::make_shared<MessageBoxLayer>(text, type, std::move(callback));
    box->build();
    return box;
}

std::shared_ptr<MessageBoxLayer> MessageBoxLayer::show(const std::string& text, int type, Callback callback)
{
    auto box = create(text, type, std::move(callback));
    // Listed even when no scene is running, so top() can return a box that has no parent.
    shown().push_back(box);
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(box, kZOrder);
    return box;
}

std::vector<std::shared_ptr<MessageBoxLayer>> MessageBoxLayer::shownBoxes() { return shown(); }

std::shared_ptr<MessageBoxLayer> MessageBoxLayer::top() { return shown().empty() ? nullptr : shown().back(); }

bool MessageBoxLayer::hasCancelButton() const { return (type_ & MSGBOX_TYPE_MASK) == MSGBOX_TYPE_OK_CANCEL; }

// The second button counts only if it exists: MSGBOX_DEFBUTTON2 on a box with OK alone gives
// MSGBOX_DEFBUTTON1.
int MessageBoxLayer::getDefaultButton() const
{
    int def = type_ & MSGBOX_DEF_MASK;
    return def == MSGBOX_DEFBUTTON2 && hasCancelButton() ? MSGBOX_DEFBUTTON2 : MSGBOX_DEFBUTTON1;
}

bool MessageBoxLayer::hasColorLayer() const { return (type_ & MSGBOX_NO_LAYER_COLOR) == 0; }

void MessageBoxLayer::build()
{
    auto size = engine::Director::instance().getWinSize();
    setContentSize(size);
    if (hasColorLayer())
        addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}), -1, "color_layer");
    auto message = engine::Text::create(text_, "", 26);
    message->setPosition(size.width / 2, size.height / 2 + 40);
    addChild(message, 1, "message");

    // The buttons have no art: a fixed size keeps them visible and within reach of a tap.
    auto makeButton = [](const char* title) {
        auto button = engine::Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(kButtonSize);
        button->setTitleText(title);
        return button;
    };
    auto ok = makeButton("确定");
    // Captures plain this: a shared pointer held by the box's own child would keep the box alive
    // in a circle.
    ok->addClickEventListener([this](engine::Widget&) { press(MSGBOX_RESULT_OK); });
    addChild(ok, 1, "ok_btn");
    if (hasCancelButton()) {
        auto cancel = makeButton("取消");
        cancel->addClickEventListener([this](engine::Widget&) { press(MSGBOX_RESULT_CANCEL); });
        addChild(cancel, 1, "cancel_btn");
        // Centres 240 apart with buttons 200 wide leave a gap of 40 between them.
        ok->setPosition(size.width / 2 - 120, size.height / 2 - 60);
        cancel->setPosition(size.width / 2 + 120, size.height / 2 - 60);
    } else {
        ok->setPosition(size.width / 2, size.height / 2 - 60);
    }
}

bool MessageBoxLayer::press(int result)
{
    // An answered box refuses further presses, so a second tap cannot run the callback again.
    if (isAnswered() || (result != MSGBOX_RESULT_OK && result != MSGBOX_RESULT_CANCEL))
        return false;
    if (result == MSGBOX_RESULT_CANCEL && !hasCancelButton())
        return false;
    result_ = result;
    // Kept alive to the end of its own callback, which may run from one of its buttons.
    auto keep = std::static_pointer_cast<MessageBoxLayer>(self());
    // Done before the callback, so top() called from there gives the next waiting box, or one the
    // callback has just shown.
    std::erase(shown(), keep);
    removeFromParent();
    // Moved out of the member so that whatever the callback captured is released when press()
    // returns, even if someone still holds the box.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback)
        callback(*this);
    return true;
}

} // namespace host
