#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// A number label drawn from a character-map image: items of a fixed width and height, the
// first showing `startCharacter`. Every character is measurable headless; which glyph a
// character draws belongs to the font image (the project's fonts draw "." as "+" and "/" as "-").
class TextAtlas : public Widget {
protected:
    // Made through create() only.
    TextAtlas();

public:
    static std::shared_ptr<TextAtlas> create();
    static std::shared_ptr<TextAtlas> create(const std::string& text, const std::string& charMap, float itemWidth,
                                             float itemHeight, const std::string& startCharacter);

    void setProperty(const std::string& text, const std::string& charMap, float itemWidth, float itemHeight,
                     const std::string& startCharacter);
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    const std::string& getCharMapFile() const { return m_charMap; }
    float getItemWidth() const { return m_itemWidth; }
    float getItemHeight() const { return m_itemHeight; }
    const std::string& getStartCharacter() const { return m_start; }

    // Width: characters x item width.
    Size getVirtualRendererSize() const override;
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;

private:
    std::string m_text;
    std::string m_charMap;
    float m_itemWidth = 0;
    float m_itemHeight = 0;
    std::string m_start = ".";
    // The character map, found once rather than on every frame.
    ImageRef m_map;
};

} // namespace engine
