/*
 * Declares a touch widget that holds three image slots, a title and a nine-slice switch. The
 * setters only store their value and call noteDrawChange(); what is shown is worked out when
 * draw() runs. A setter added here has to make that call too if it affects the drawing, since a
 * RetainedFrame skips its walk while no change is reported and may show the old picture until its
 * next full check.
 */
#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// A button with normal, pressed and disabled images and an optional title. It takes touches
// from its creation; a disabled button ignores them and shows its disabled look.
class Button : public Widget {
protected:
    // Made through create() only.
    Button();

public:
    static std::shared_ptr<Button> create();
    // Pressed and disabled may be left out; the normal image then serves for those states.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                                          const std::string& disabled = {},
                                          ImageRef::Source source = ImageRef::Source::File);

    // Assigns all three slots; to change one and keep the others, use the single loaders below.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ImageRef::Source source = ImageRef::Source::File);
    void loadTextureNormal(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    void loadTexturePressed(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    void loadTextureDisabled(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    const ImageRef& getNormalImage() const { return m_normal; }
    const ImageRef& getPressedImage() const { return m_pressed; }
    const ImageRef& getDisabledImage() const { return m_disabled; }
    // The image on show now (disabled, pressed or normal).
    const ImageRef& getShownImage() const;

    void setTitleText(const std::string& text) { m_title = text; noteDrawChange(); }
    const std::string& getTitleText() const { return m_title; }
    void setTitleFontSize(float size) { m_titleSize = size; noteDrawChange(); }
    float getTitleFontSize() const { return m_titleSize; }
    void setTitleFontName(const std::string& font) { m_titleFont = font; noteDrawChange(); }
    const std::string& getTitleFontName() const { return m_titleFont; }
    void setTitleColor(Color3B c) { m_titleColor = c; noteDrawChange(); }
    Color3B getTitleColor() const { return m_titleColor; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return m_scale9; }

    // Follows the normal image only, so pressing or disabling the button does not change this
    // size.
    Size getVirtualRendererSize() const override { return m_normal.size(); }
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;

private:
    ImageRef m_normal, m_pressed, m_disabled;
    std::string m_title;
    std::string m_titleFont;
    // In the units of TextMetrics, whose line height also centres the title.
    float m_titleSize = 14;
    Color3B m_titleColor = Color3B::white();
    bool m_scale9 = false;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace engine
