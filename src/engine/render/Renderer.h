#pragma once
#include "engine/base/AffineTransform.h"
#include "engine/base/BlendFunc.h"
#include "engine/base/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Rasterizer.h"

#include <string_view>

namespace engine {

class Node;
class Texture2D;
class ImageRef;
class ShaderProgram;

// Sees what a renderer draws, node by node (damage tracking).
class DrawObserver {
public:
    virtual ~DrawObserver() = default;
    // Before a shown node's own drawing and its children; false skips the node and its subtree.
    virtual bool enterNode(const Node& node) = 0;
    // One quad of the node's own drawing; `content` stands for the pixels it samples, so equal
    // quads of equal content draw equal pixels. False leaves it undrawn.
    virtual bool quad(const QuadDraw& quad, uint64_t content) = 0;
    virtual void leaveNode(const Node& node) = 0;
};

// Draws a node tree into a bitmap. Children with a negative z go below their parent, the rest
// above it; an invisible node hides its subtree; nodes with clipping on clip their subtree to
// their box. While a node's draw() runs, the renderer holds that node's transform (its content
// space to pixels), its displayed colour and opacity, and the clip.
class Renderer {
public:
    // World (scene) points map to pixels through `worldToPixels`; see viewTransform().
    Renderer(Bitmap& target, AffineTransform worldToPixels, DrawObserver* observer = nullptr);
    // Draws only inside `pixels` from now on.
    void setClip(PixelRect pixels) { m_clip = m_clip.intersect(pixels); }

    // World space of `worldSize` seen from `origin`, scaled by `scale`, onto a target whose rows
    // run top-down.
    static AffineTransform viewTransform(float targetHeight, float scale, Vec2 origin = {});

    // The node and its subtree, placed by its ancestors as in its tree.
    void render(Node& node);

    // --- for draw() hooks ---
    const AffineTransform& transform() const { return m_transform; }
    Color4B displayedColor() const { return m_color; } // rgb and opacity
    Bitmap& target() { return m_target; }

    // A rectangle `source` of the texture (texels, from its top-left) onto `local` (content space).
    // Returns false when the texture has no pixels to show.
    bool drawTexture(const Texture2D& texture, Rect source, Rect local, bool flipX = false, bool flipY = false,
                     BlendFunc blend = {}, const ShaderProgram* program = nullptr);
    // The picture an image reference names, stretched over `local`; a missing one draws the
    // placeholder with `label`.
    void drawImage(const ImageRef& image, Rect local, std::string_view label, const ShaderProgram* program = nullptr);
    // Nine-slice: corners keep their size, edges stretch along, the middle both ways. Zero insets
    // take the middle third.
    void drawNineSlice(const ImageRef& image, Rect capInsets, Size size, std::string_view label,
                       const ShaderProgram* program = nullptr);
    bool drawNineSlice(const Texture2D& texture, Rect source, Rect capInsets, Size size,
                       const ShaderProgram* program = nullptr);
    void fillRect(Rect local, Color4B straight, BlendFunc blend = {});
    // A box of a colour made from the label, outlined, with the label written inside.
    void drawPlaceholder(std::string_view label, Size size);
    // One line of text with its baseline at `pen` (content space).
    void drawTextLine(std::string_view utf8, float fontSize, Color4B color, Vec2 pen);
    // Lines wrapped at `box`'s width (0: no wrap) from its top, aligned left (0), centred (1) or right (2).
    void drawText(std::string_view utf8, float fontSize, Color4B color, Rect box, int hAlign = 0,
                  float maxWidth = 0);

private:
    void visit(Node& node, const AffineTransform& parent, Color3B parentColor, uint8_t parentOpacity,
               bool parentCascadesColor, bool parentCascadesOpacity);
    Color4B modulate(Color4B straight) const;
    void emit(const QuadDraw& quad, uint64_t content);
    float pixelScale() const;

    Bitmap& m_target;
    AffineTransform m_world;
    AffineTransform m_transform;
    Color4B m_color{255, 255, 255, 255};
    PixelRect m_clip;
    DrawObserver* m_observer = nullptr;
};

} // namespace engine
