// The host's message box: a text with OK (and Cancel) buttons. MessageBoxLayer::show puts one up
// over the running scene; create() gives a box the caller adds itself. The type word holds the
// box type in its low four bits (MSGBOX_TYPE_OK, MSGBOX_TYPE_OK_CANCEL), the default button in
// bits 8-11 and MSGBOX_NO_LAYER_COLOR for no dimming layer behind it. The callback gets the box,
// whose getResult() is MSGBOX_RESULT_OK or MSGBOX_RESULT_CANCEL.
#pragma once

#include "engine/nodes/Layer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class MessageBoxLayer : public engine::Layer {
public:
    using Callback = std::function<void(MessageBoxLayer& box)>;
    static constexpr int kZOrder = 19000;

    MessageBoxLayer(std::string text, int type, Callback callback);
    static std::shared_ptr<MessageBoxLayer> create(const std::string& text, int type, Callback callback = {});
    static std::shared_ptr<MessageBoxLayer> show(const std::string& text, int type = 1, Callback callback = {});
    // The boxes put up by show() and not answered yet, oldest first.
    static std::vector<std::shared_ptr<MessageBoxLayer>> shownBoxes();
    static std::shared_ptr<MessageBoxLayer> top();

    const std::string& getText() const { return text_; }
    int getType() const { return type_; }
    int getResult() const { return result_; }
    bool hasCancelButton() const;
    // MSGBOX_DEFBUTTON1 or MSGBOX_DEFBUTTON2 (the first when the type names none).
    int getDefaultButton() const;
    bool hasColorLayer() const;
    bool isAnswered() const { return result_ != 0; }

    // The user's answer: the box leaves the scene, then the callback runs. A Cancel on a box
    // without that button is ignored.
    bool press(int result);

private:
    void build();

    std::string text_;
    int type_;
    int result_ = 0;
    Callback callback_;
};

} // namespace host
