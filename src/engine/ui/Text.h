#pragma once
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// A text widget. At its natural size it is one line per "\n" as wide as its text; with a text
// area (natural size off) it wraps at the area's width, and an area height of 0 grows to fit.
class Text : public Widget {
protected:
    // Made through create() only.
    Text();

public:
    static std::shared_ptr<Text> create();
    static std::shared_ptr<Text> create(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setFontName(const std::string& font) { m_font = font; noteDrawChange(); }
    const std::string& getFontName() const { return m_font; }
    void setTextColor(Color4B c) { m_textColor = c; noteDrawChange(); }
    Color4B getTextColor() const { return m_textColor; }
    void setTextAreaSize(Size area);
    Size getTextAreaSize() const { return getCustomSize(); }

    // The size the text takes: one line per "\n", or wrapped at the text area's width.
    Size getAutoRenderSize() const;
    Size getVirtualRendererSize() const override { return getAutoRenderSize(); }
    void setContentSize(Size s) override;
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;

private:
    void refreshSize();

    std::string m_text;
    std::string m_font;
    float m_fontSize = 20;
    Color4B m_textColor;
};

} // namespace engine
