#pragma once
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine {

// One run of rich text.
struct RichElementText {
    int tag = 0;
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
    std::string text;
    std::string font;
    float fontSize = 20;
};

// Text made of runs of their own colour and size, wrapped at a width when its natural size is
// off. Markup: <font color='#RRGGBB' size='N'>...</font> (blanks around "=" and before ">"
// allowed); text that is no valid markup shows as it stands.
class RichText : public Widget {
protected:
    // Made through create() only.
    RichText();

public:
    static std::shared_ptr<RichText> create();
    static std::shared_ptr<RichText> createWithMarkup(const std::string& markup, Color3B color = Color3B::white(),
                                                      float fontSize = 20);

    // Elements are shown literally, with no markup parsing.
    void pushBackElement(RichElementText e);
    void insertElement(RichElementText e, size_t index);
    void removeElement(size_t index);
    const std::vector<RichElementText>& getElements() const { return m_elements; }
    // The whole text, without markup.
    std::string getPlainText() const;

    void setVerticalSpace(float s) { m_verticalSpace = s; noteDrawChange(); }
    // Lays the runs out and sets the content size (the wrap width, or the widest line, by the
    // lines' height).
    void formatText();

    Size getVirtualRendererSize() const override { return m_laidOut; }
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

    // The runs of a markup text, in order.
    static std::vector<RichElementText> parseMarkup(const std::string& markup, Color3B color, float fontSize);

protected:
    void copyWidgetState(const Widget& from) override;

private:
    std::vector<RichElementText> m_elements;
    float m_verticalSpace = 0;
    Size m_laidOut;
    // Where formatText() put each character, for drawing.
    struct Placed {
        char32_t c;
        float x;
        int line;
        size_t element;
    };
    struct Line {
        float top;    // from the top of the text
        float height;
        float fontSize; // the largest on the line
    };
    std::vector<Placed> m_placed;
    std::vector<Line> m_lines;
};

} // namespace engine
