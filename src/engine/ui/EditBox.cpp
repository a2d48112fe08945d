/*
 * Holds the text of an input box, plays its keyboard and draws it. openKeyboard() and blur()
 * switch the editing state and raise an event only on a real change; type() opens the keyboard by
 * itself, and pressReturn() closes it before raising its own event. Handlers run in the middle of
 * these calls, so state is updated first and the box is kept alive where more work follows.
 */
#include "engine/ui/EditBox.h"

#include "engine/render/Renderer.h"
#include "engine/nodes/ImageRef.h"
#include "engine/render/TextMetrics.h"

#include <algorithm>

#include "engine/ui/TextField.h"
#include "engine/render/TextMetrics.h"

#include <utf8.h>

namespace engine {

EditBox::EditBox()
{
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

std::shared_ptr<EditBox> EditBox::create(Size size, const std::string& background)
{
    auto e = makeNode<EditBox>();
    e->setContentSize(size);
    e->m_background = background;
    return e;
}

std::shared_ptr<EditBox> EditBox::replaceTextField(TextField& field, const std::string& background)
{
    auto box = create(field.getContentSize(), background);
    box->setAnchorPoint(field.getAnchorPoint());
    box->setPosition(field.getPosition());
    box->setName(field.getName());
    box->m_placeholder = field.placeholder;
    box->m_fontSize = field.fontSize;
    box->m_placeholderSize = field.fontSize;
    box->m_fontColor = field.textColor;
    box->m_placeholderColor = field.placeholderColor;
    box->m_maxLength = field.maxLength;
    box->m_text = field.text;
    box->noteDrawChange();
    if (field.password)
        box->m_flag = InputFlag::Password;
    if (Node* parent = field.getParent()) {
        // Removal from the parent may drop the last other reference to the field, so this one
        // keeps it valid until the function returns. Without a parent nothing is removed and the
        // new box is returned unattached.
        auto keep = field.self();
        int z = field.getLocalZOrder();
        int tag = field.getTag();
        field.removeFromParent();
        parent->addChild(box, z, tag);
    }
    return box;
}

std::string EditBox::getDisplayedText() const
{
    if (m_text.empty())
        return m_placeholder;
    // One star per character, not per byte: "né" is three bytes but gives two stars. The
    // placeholder above is never masked.
    if (m_flag == InputFlag::Password)
        return std::string(TextMetrics::characterCount(m_text), '*');
    return m_text;
}

void EditBox::fire(const std::function<void(EditBox&)>& cb)
{
    if (cb) {
        // The copy lets a handler assign a new function to the very event that is running.
        auto copy = cb;
        copy(*this);
    }
}

void EditBox::openKeyboard()
{
    if (m_editing)
        return;
    // Set before the event, so a handler that calls openKeyboard() or type() does not raise it
    // again.
    m_editing = true;
    fire(onEditingDidBegin);
}

bool EditBox::type(const std::string& utf8)
{
    auto keepAlive = self();
    openKeyboard();
    bool all = true;
    bool changed = false;
    // Counted after openKeyboard(), whose handler may have changed the text. With a limit of 5 and
    // "abc" present, typing "defg" adds "de" and answers false.
    size_t count = TextMetrics::characterCount(m_text);
    for (char32_t c : TextMetrics::decode(utf8)) {
        if (m_maxLength > 0 && count >= static_cast<size_t>(m_maxLength)) {
            all = false;
            break;
        }
        utf8::append(static_cast<uint32_t>(c), std::back_inserter(m_text));
        ++count;
        changed = true;
    }
    // Raised once per call, not per character, and not at all when nothing was added.
    if (changed && onTextChanged) {
        auto cb = onTextChanged;
        cb(*this, m_text);
    }
    return all;
}

void EditBox::pressReturn()
{
    // The end handler run by blur() may release the box, and onEditingReturn is still to be read
    // from it.
    auto keepAlive = self();
    blur();
    fire(onEditingReturn);
}

void EditBox::blur()
{
    if (!m_editing)
        return;
    m_editing = false;
    fire(onEditingDidEnd);
}

void EditBox::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    // `from` must be an EditBox. Handlers and the editing state are not copied.
    const auto& e = static_cast<const EditBox&>(from);
    m_text = e.m_text;
    m_placeholder = e.m_placeholder;
    m_font = e.m_font;
    m_background = e.m_background;
    m_fontSize = e.m_fontSize;
    m_placeholderSize = e.m_placeholderSize;
    m_fontColor = e.m_fontColor;
    m_placeholderColor = e.m_placeholderColor;
    m_maxLength = e.m_maxLength;
    m_mode = e.m_mode;
    m_flag = e.m_flag;
    m_return = e.m_return;
}

NodePtr EditBox::cloneSelf() const
{
    return cloneWidgetAs<EditBox>();
}

void EditBox::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    if (!m_background.empty())
        renderer.drawNineSlice(ImageRef::load(m_background), {}, s, getName());
    const bool empty = m_text.empty();
    const float size = empty ? m_placeholderSize : m_fontSize;
    const Color3B c = empty ? m_placeholderColor : m_fontColor;
    const float lineHeight = TextMetrics::lineHeight(size);
    // Leaves 4 units free at either side: a width of 200 gives text 192. Below a width of 8 the
    // text width stays at 0 instead of going negative.
    renderer.drawText(empty ? m_placeholder : getDisplayedText(), size, {c.r, c.g, c.b, 255},
                      {4, 0, std::max(0.0f, s.width - 8), (s.height + lineHeight) / 2});
}

} // namespace engine
