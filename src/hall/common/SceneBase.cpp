/*
 * Builds a full-screen page with a blurred picture behind it. The constructor draws the background
 * image once through a blur shader into an off-screen texture, and the page keeps a plain sprite
 * of that texture, so later frames don't run the blur again. Opening and closing skip the dialog
 * animations.
 */
#include "hall/common/SceneBase.h"

#include "engine/base/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "hall/common/HallLog.h"
#include "hall/config/ConfigIds.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

constexpr const char* kBlurVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Weighted box blur: samples (r - |x|)(r - |y|) over a grid of n x n steps of r / n pixels.
constexpr const char* kBlurFragment = R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;
vec4 blur(vec2 p)
{
    if (blurRadius <= 0.0 || sampleNum <= 1.0)
        return texture2D(u_texture, p);
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    float step = blurRadius / sampleNum;
    for (float x = -blurRadius; x < blurRadius; x += step) {
        for (float y = -blurRadius; y < blurRadius; y += step) {
            float w = (blurRadius - abs(x)) * (blurRadius - abs(y));
            sum += texture2D(u_texture, p + vec2(x / resolution.x, y / resolution.y)) * w;
            weights += w;
        }
    }
    return sum / weights;
}
void main()
{
    gl_FragColor = blur(v_texCoord) * v_color;
}
)";

// The host is tested first, so the config manager is not asked without one; with no host the
// answer is false, as if animation were off.
bool showAnimation()
{
    return host::hostExists() &&
           host::theConfigMgr().GetBoolConfig(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION));
}

} // namespace

// A base constructor runs before the derived page's own, which puts the background below the
// children that page adds later.
SceneBase::SceneBase(Key) : WindowBase("SceneBase") { addBlurredBackground(); }

std::shared_ptr<SceneBase> SceneBase::create() { return make<SceneBase>(); }

std::string SceneBase::backgroundImage()
{
    // The add-in picture needs both animation off and its file present. The other path is returned
    // unchecked; addBlurredBackground() deals with a missing image.
    if (!showAnimation() && engine::FileUtils::instance().isFileExist(kAddinBackground))
        return kAddinBackground;
    return kAnimatedBackground;
}

void SceneBase::addBlurredBackground()
{
    const std::string image = backgroundImage();
    auto sprite = engine::Sprite::create(image);
    // The page is still made without its picture; m_background then stays null, so users of
    // background() must test it.
    if (!sprite) {
        hallWarn("SceneBase: background " + image + " is missing");
        return;
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    const engine::Size imageSize = sprite->getContentSize();
    sprite->setPosition(window.width / 2, window.height / 2);
    // The width alone decides. A 1000 x 700 image in a 1200 x 600 window is stretched to 1200 x
    // 600; in a window 900 wide it keeps its own size.
    if (window.width > imageSize.width)
        sprite->setContentSize(window);

    auto shader = engine::ShaderProgram::createWithSource(kBlurVertex, kBlurFragment, "blur");
    // The image's own size, taken before any stretching, so the radius is in image pixels: 15 on
    // an image 1000 wide is 0.015 of the texture.
    shader->setUniformVec2("resolution", imageSize.width, imageSize.height);
    shader->setUniformFloat("blurRadius", kBlurRadius);
    // With radius 15 and 5 samples the shader steps by 3 from -15 to 12, which is 10 values on
    // each axis and 100 texture reads a pixel. The centre weighs 15 x 15 = 225, the samples at -15
    // weigh 0. Raising the samples raises the cost by its square.
    shader->setUniformFloat("sampleNum", kBlurSamples);
    sprite->setShaderProgram(shader);

    // Read again because the stretch above may have changed it; the texture must match the size
    // drawn.
    const engine::Size size = sprite->getContentSize();
    auto target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    target->beginWithClear(0, 0, 0, 0);
    target->visit(*sprite);
    target->end();

    // Only the finished texture is carried on; the source sprite and its shader are not added to
    // the page.
    m_background = engine::Sprite::createWithTexture(target->getSprite()->getTexture());
    m_background->setPosition(sprite->getPosition());
    // A render texture holds its rows bottom up, so without the flip the picture would stand on
    // its head.
    m_background->setFlippedY(true);
    addChild(m_background);
}

void SceneBase::showEnterAnimation(const engine::NodePtr&, std::function<void()>) {}

void SceneBase::runCloseAnimationAndRemove(const engine::NodePtr&, std::function<void()>) { removeFromParent(); }

} // namespace hall
