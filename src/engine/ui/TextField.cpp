/*
 * Creates and clones a widget that holds only text field settings.
 */
#include "engine/ui/TextField.h"

namespace engine {

TextField::TextField()
{
    setAnchorPoint({0.5f, 0.5f});
}

std::shared_ptr<TextField> TextField::create()
{
    return makeNode<TextField>();
}

void TextField::copyWidgetState(const Widget& from)
{
    // The base copies the shared widget state; each field declared in TextField needs its own line
    // here, or clones fall back to its default.
    Widget::copyWidgetState(from);
    const auto& f = static_cast<const TextField&>(from);
    text = f.text;
    placeholder = f.placeholder;
    fontName = f.fontName;
    fontSize = f.fontSize;
    textColor = f.textColor;
    placeholderColor = f.placeholderColor;
    maxLength = f.maxLength;
    password = f.password;
}

NodePtr TextField::cloneSelf() const
{
    return cloneWidgetAs<TextField>();
}

} // namespace engine
