/*
 * Loads the tip's layout, keeps its two text nodes, and writes or reads the displayed strings
 * directly through those nodes, with no copy of its own.
 */
#include "cardgame/views/guide/GuideTip.h"

#include "engine/ui/Text.h"

namespace TrelMoor {

GuideTip::GuideTip(Key)
    : WindowBase("GuideTip")
{
}

std::shared_ptr<GuideTip> GuideTip::create() { return make<GuideTip>(); }

void GuideTip::onCreate()
{
    // The mask under it takes the touches.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    m_title = find<engine::Text>("text_title");
    m_body = find<engine::Text>("text_ctx");
}

void GuideTip::setUI(const std::string& title, const std::string& text)
{
    // A null node means the string is dropped, not kept for later.
    if (m_title)
        m_title->setString(title);
    if (m_body)
        m_body->setString(text);
}

std::string GuideTip::title() const { return m_title ? m_title->getString() : std::string(); }

std::string GuideTip::body() const { return m_body ? m_body->getString() : std::string(); }

} // namespace TrelMoor
