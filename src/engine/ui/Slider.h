#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine {

// A bar with a ball: a touch on it sets the percent (0-100) from where it lands, a drag moves
// it and raises percent-changed; lifting the finger raises ball-up.
class Slider : public Widget {
protected:
    // Made through create() only.
    Slider();

public:
    enum class EventType { PercentChanged, SlideBallDown, SlideBallUp, SlideBallCancel };
    using EventCallback = std::function<void(Slider& sender, EventType type)>;

    static std::shared_ptr<Slider> create();

    void loadBarTexture(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    void loadProgressBarTexture(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {}, ImageRef::Source source = ImageRef::Source::File);
    const ImageRef& getBarImage() const { return m_bar; }

    // Clamped to 0-100; raises nothing.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void setMaxPercent(int max) { m_max = max > 0 ? max : 100; noteDrawChange(); }
    int getMaxPercent() const { return m_max; }
    void addEventListener(EventCallback cb) { m_onEvent = std::move(cb); }

    Size getVirtualRendererSize() const override { return m_bar.size(); }
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

private:
    int percentAt(Vec2 world) const;
    void send(EventType type);

    ImageRef m_bar, m_progress, m_ball;
    int m_percent = 0;
    int m_max = 100;
    EventCallback m_onEvent;
};

} // namespace engine
