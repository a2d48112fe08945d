#pragma once
#include "engine/base/BlendFunc.h"
#include "engine/nodes/Cloneable.h"
#include "engine/nodes/Node.h"
#include "engine/render/ShaderProgram.h"
#include "engine/nodes/SpriteFrame.h"

#include <string>

namespace engine {

// An image on screen: a whole texture, a rectangle of one, or a sprite frame. Its content size
// is the image's (the frame's original size). Anchor (0.5, 0.5) by default.
class Sprite : public Node, public Cloneable {
protected:
    // Made through create() only.
    Sprite();

public:

    // An empty sprite; with a size it serves as a container.
    static std::shared_ptr<Sprite> create();
    // Null when the image is missing.
    static std::shared_ptr<Sprite> create(const std::string& path);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(SpriteFramePtr frame);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture, Rect rect);

    // False, and the sprite unchanged, when the image or frame is missing.
    bool setTexture(const std::string& path);
    void setTexture(TexturePtr texture);
    void setTextureRect(Rect rect);
    bool setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFramePtr frame);

    const TexturePtr& getTexture() const { return m_texture; }
    const SpriteFramePtr& getSpriteFrame() const { return m_frame; }
    Rect getTextureRect() const { return m_rect; }

    bool isFlippedX() const { return m_flipX; }
    void setFlippedX(bool f) { m_flipX = f; noteDrawChange(); }
    bool isFlippedY() const { return m_flipY; }
    void setFlippedY(bool f) { m_flipY = f; noteDrawChange(); }

    BlendFunc getBlendFunc() const { return m_blend; }
    void setBlendFunc(BlendFunc b) { m_blend = b; noteDrawChange(); }
    const ShaderProgramPtr& getShaderProgram() const { return m_shader; }
    void setShaderProgram(ShaderProgramPtr p) { m_shader = std::move(p); noteDrawChange(); }

    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copySpriteState(const Sprite& from);

private:
    TexturePtr m_texture;
    SpriteFramePtr m_frame;
    Rect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
    ShaderProgramPtr m_shader;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
