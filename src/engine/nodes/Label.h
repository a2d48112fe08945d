#pragma once
#include "engine/nodes/Cloneable.h"
#include "engine/nodes/Node.h"

#include <string>

namespace engine {

// A text in the system font. Its size is the text's natural size, or its dimensions: a width
// wraps the text, and a height of 0 grows to fit. Anchor (0.5, 0.5).
class Label : public Node, public Cloneable {
protected:
    // Made through create() only.
    Label();

public:
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, const std::string& font,
                                                       float size, Size dimensions = {});

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_size; }
    void setSystemFontName(const std::string& font) { m_font = font; noteDrawChange(); }
    const std::string& getSystemFontName() const { return m_font; }
    void setTextColor(Color4B c) { m_textColor = c; noteDrawChange(); }
    Color4B getTextColor() const { return m_textColor; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return m_dimensions; }

    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

private:
    void refreshSize();

    std::string m_text;
    std::string m_font;
    float m_size = 12;
    Color4B m_textColor;
    Size m_dimensions;
};

} // namespace engine
