/*
 * Draws a background with a cross over it while selected, and flips the selection on a click. The
 * background alone sets the natural size, and the cross is drawn into the same rectangle.
 */
#include "engine/ui/CheckBox.h"

#include "engine/render/Renderer.h"

namespace engine {

CheckBox::CheckBox()
{
    setAnchorPoint({0.5f, 0.5f});
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
}

std::shared_ptr<CheckBox> CheckBox::create()
{
    return makeNode<CheckBox>();
}

std::shared_ptr<CheckBox> CheckBox::create(const std::string& background, const std::string& cross,
                                           ImageRef::Source source)
{
    auto c = create();
    c->loadTextures(background, cross, source);
    return c;
}

void CheckBox::loadTextures(const std::string& background, const std::string& cross, ImageRef::Source source)
{
    noteDrawChange();
    m_background = ImageRef::load(background, source);
    m_cross = ImageRef::load(cross, source);
    updateNaturalSize();
}

void CheckBox::onClicked()
{
    // Flipped before the listener runs, so isSelected() already agrees with the event it receives.
    m_selected = !m_selected;
    noteDrawChange();
    if (m_onEvent) {
        // Called through a copy, because a listener may call addEventListener() and so replace the
        // function that is still running.
        auto cb = m_onEvent;
        cb(*this, m_selected ? EventType::Selected : EventType::Unselected);
    }
}

void CheckBox::copyWidgetState(const Widget& from)
{
    Widget::copyWidgetState(from);
    // Unchecked cast: `from` must be a CheckBox. The selection is copied, the listener is not.
    const auto& c = static_cast<const CheckBox&>(from);
    m_background = c.m_background;
    m_cross = c.m_cross;
    m_selected = c.m_selected;
}

NodePtr CheckBox::cloneSelf() const
{
    return cloneWidgetAs<CheckBox>();
}

void CheckBox::draw(Renderer& renderer)
{
    const Size s = getContentSize();
    renderer.drawImage(m_background, {0, 0, s.width, s.height}, getName());
    if (m_selected && m_cross.isFound())
        renderer.drawImage(m_cross, {0, 0, s.width, s.height}, {});
}

} // namespace engine
