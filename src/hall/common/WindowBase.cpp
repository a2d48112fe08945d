/*
 * Gives windows their input listeners, layout loading and lookup errors. make() finishes the
 * constructor and then calls init(), so the virtual onCreate reaches the derived class. Touches
 * and keys arrive through the two listeners made there and are passed on to the hooks.
 */
#include "hall/common/WindowBase.h"

#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "hall/common/HallLog.h"

namespace hall {

namespace {

engine::EventDispatcher& dispatcher() { return engine::Director::instance().getEventDispatcher(); }

} // namespace

template <class LayerKind>
WindowBase<LayerKind>::~WindowBase() = default;

template <class LayerKind>
void WindowBase<LayerKind>::init()
{
    _listener = engine::EventListenerTouch::create();
    _listener->setSwallowTouches(true);
    // Returning true claims the touch, without which its end would not be delivered to
    // onTouchEnded.
    _listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    _listener->onTouchEnded = [this](engine::Touch& touch, engine::Event& event) { onTouchEnded(touch, event); };
    dispatcher().addListener(_listener, *this);

    _listenerKeyboard = engine::EventListenerKeyboard::create();
    _listenerKeyboard->onKeyReleased = [this](engine::KeyCode key, engine::Event& event) {
        hallLog("key back released");
        if (key == engine::KeyCode::Back)
            onBackKey(event);
    };
    dispatcher().addListener(_listenerKeyboard, *this);

    // Runs last so that onCreate may already call setTouchEnabled or setKeyboardEnabled, which use
    // the listeners without a null check.
    onCreate();
}

template <class LayerKind>
void WindowBase<LayerKind>::setTouchEnabled(bool on)
{
    _listener->setEnabled(on);
}

template <class LayerKind>
void WindowBase<LayerKind>::setKeyboardEnabled(bool on)
{
    _listenerKeyboard->setEnabled(on);
}

template <class LayerKind> void WindowBase<LayerKind>::onBackKey(engine::Event& event)
{
    event.stopPropagation();
    onClose();
}

template <class LayerKind>
const engine::NodePtr& WindowBase<LayerKind>::loadLayout(std::string_view logicalName, bool sizeToWindow)
{
    m_layoutName = logicalName;
    _rootNode = engine::LayoutLoader::load(logicalName);
    // Recorded before the empty node is substituted below, since afterwards the root is never
    // null.
    m_hasLayout = _rootNode != nullptr;
    if (!_rootNode) {
        hallWarn(this->getName() + ": layout " + m_layoutName + " is missing; the window stays empty");
        _rootNode = engine::Node::create();
    }
    if (sizeToWindow)
        engine::LayoutLoader::sizeToWindowAndLayout(*_rootNode);
    this->addChild(_rootNode);
    return _rootNode;
}

template <class LayerKind>
void WindowBase<LayerKind>::reportMissing(std::string_view path, bool otherKind)
{
    // Each path is logged once per window; a repeat stays silent even under another node, for
    // another kind or after another loadLayout.
    if (!m_reported.emplace(path).second)
        return;
    const std::string& layout = m_layoutName.empty() ? this->getName() : m_layoutName;
    hallWarn("error: " + layout + (otherKind ? ": widget \"" : ": no widget \"") + std::string(path) +
            (otherKind ? "\" is of another kind" : "\""));
}

// The member bodies are visible only here, so a window over another layer kind needs its own line
// here, matched by an extern declaration in the header.
template class WindowBase<engine::Layer>;
template class WindowBase<engine::LayerColor>;
template class WindowBase<engine::Scene>;

} // namespace hall
