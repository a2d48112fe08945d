// What the hall's dialogs with text fields share: each field of the layout is replaced by an edit
// box made in code in its place (taking over its size, anchor, position, placeholder, font size
// and colour); a touch that ends outside the dialog's body closes it, except the first touch after
// an edit box ended editing with its return key (that touch only re-arms the rule); and on iOS the
// dialog's root moves up by the field's own amount while a lower field is being edited.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/ui/EditBox.h"
#include "hall/common/DialogBase.h"

namespace hall {

class TextFieldDialog : public DialogBase {
public:
    // How one field is made.
    struct Field {
        int maxLength = 0;
        engine::EditBox::InputMode mode = engine::EditBox::InputMode::SingleLine;
        engine::EditBox::InputFlag flag = engine::EditBox::InputFlag::None;
        // Points the root moves up on iOS while this field is edited (0: it stays).
        float iosLift = 0;
        std::optional<engine::Color3B> placeholderColor;
        std::function<void(engine::EditBox&)> onBegin;
        std::function<void(engine::EditBox&)> onEnd;
        std::function<void(engine::EditBox&)> onReturn;
    };

    static Field field(int maxLength, float iosLift = 0,
                       engine::EditBox::InputMode mode = engine::EditBox::InputMode::SingleLine,
                       engine::EditBox::InputFlag flag = engine::EditBox::InputFlag::None)
    {
        Field f;
        f.maxLength = maxLength;
        f.iosLift = iosLift;
        f.mode = mode;
        f.flag = flag;
        return f;
    }

    static constexpr double kLiftSeconds = 0.1;

    using DialogBase::DialogBase;

    // Whether the next outside touch closes the dialog (false right after a return).
    bool closesOnOutsideTouch() const { return _bEditClose; }

protected:
    // The edit box in place of the text field at `path` (below `under`, or the root); null after
    // one logged error when the layout lacks it.
    engine::EditBoxPtr makeEditBox(std::string_view path, const Field& field);
    engine::EditBoxPtr makeEditBox(const engine::NodePtr& under, std::string_view path, const Field& field);

    // The body whose outside closes the dialog on a touch; none (the default): outside touches
    // never close it.
    void setBody(engine::NodePtr body) { m_body = std::move(body); }

    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

    bool _bEditClose = true;

private:
    void lift(float by);

    engine::NodePtr m_body;
    engine::ActionPtr m_liftAction;
    std::optional<engine::Vec2> m_restingPosition; // the root's place while it is lifted
};

} // namespace hall
