/*
 * Fits a bubble around its text: onCreate looks the three widgets up in the layout, and setCtx
 * resizes and centres them for each new string. A widget the layout lacks stays null, and the
 * methods then skip it.
 */
#include "cardgame/views/guide/GuideLabel.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace TrelMoor {

GuideLabel::GuideLabel(Key)
    : WindowBase("GuideLabel")
{
}

std::shared_ptr<GuideLabel> GuideLabel::create() { return make<GuideLabel>(); }

void GuideLabel::onCreate()
{
    // A hint over the table: touches go through it.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    m_bubble = find<engine::ImageView>("img_bubble");
    m_arrow = find<engine::ImageView>("img_arow");
    m_text = find<engine::Text>("text_ctx");
}

void GuideLabel::setCtx(const std::string& text)
{
    if (!m_text)
        return;
    m_text->setString(text);
    if (!m_bubble)
        return;
    // The string is set first because the width read here depends on it. A text 200 wide gives a
    // bubble 240 wide, with text and arrow at x 120; the height stays as it was.
    const engine::Size bubble{m_text->getContentSize().width + kPadding, m_bubble->getContentSize().height};
    m_bubble->setContentSize(bubble);
    m_text->setPosition(bubble.width / 2, bubble.height / 2);
    if (m_arrow)
        m_arrow->setPositionX(bubble.width / 2);
}

void GuideLabel::setArowVisible(bool visible)
{
    if (m_arrow)
        m_arrow->setVisible(visible);
}

void GuideLabel::setColor(engine::Color3B colour)
{
    if (m_text)
        m_text->setTextColor({colour.r, colour.g, colour.b, 255});
}

std::string GuideLabel::text() const { return m_text ? m_text->getString() : std::string(); }

bool GuideLabel::arrowVisible() const { return m_arrow && m_arrow->isVisible(); }

} // namespace TrelMoor
