/*
 * Declares a two-state widget with a background, a cross and a single listener. A click goes
 * through onClicked(), which flips the state and then tells the listener, while setSelected()
 * changes the same state silently. Code that sets the box from inside its own listener therefore
 * does not start a loop.
 */
#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine {

// A box that a touch toggles, raising selected or unselected; setting it from code raises
// nothing.
class CheckBox : public Widget {
protected:
    // Made through create() only.
    CheckBox();

public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(CheckBox& sender, EventType type)>;

    static std::shared_ptr<CheckBox> create();
    static std::shared_ptr<CheckBox> create(const std::string& background, const std::string& cross,
                                            ImageRef::Source source = ImageRef::Source::File);

    void loadTextures(const std::string& background, const std::string& cross,
                      ImageRef::Source source = ImageRef::Source::File);
    const ImageRef& getBackgroundImage() const { return m_background; }
    const ImageRef& getCrossImage() const { return m_cross; }

    void setSelected(bool on) { m_selected = on; noteDrawChange(); }
    bool isSelected() const { return m_selected; }
    // There is one slot: a second call replaces the first listener, and an empty function removes
    // it.
    void addEventListener(EventCallback cb) { m_onEvent = std::move(cb); }

    // The cross has no say in the size; it is fitted to the background's box.
    Size getVirtualRendererSize() const override { return m_background.size(); }
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;
    void onClicked() override;

private:
    ImageRef m_background, m_cross;
    bool m_selected = false;
    EventCallback m_onEvent;
};

} // namespace engine
