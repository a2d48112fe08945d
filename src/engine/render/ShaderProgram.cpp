/*
 * Holds shader sources with a named CPU counterpart and shared uniform values, and carries out the
 * blur on bitmaps. The CPU name selects one of two routes: a per-fragment effect for grey, or a
 * filtered copy of the whole texture for blur. The blur reads its settings back from the uniforms,
 * so setting a uniform changes the CPU result too, and its last result is cached until the source
 * or settings differ.
 */
#include "engine/render/ShaderProgram.h"

#include "engine/nodes/Node.h"

#include <cmath>

namespace engine {

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string cpuProgram)
    : m_vertex(std::move(vertexSource)), m_fragment(std::move(fragmentSource)), m_cpu(std::move(cpuProgram))
{
}

std::shared_ptr<ShaderProgram> ShaderProgram::createWithSource(std::string vertexSource, std::string fragmentSource,
                                                               std::string cpuProgram)
{
    return std::make_shared<ShaderProgram>(std::move(vertexSource), std::move(fragmentSource), std::move(cpuProgram));
}

std::shared_ptr<ShaderProgram> ShaderProgram::grey()
{
    // The tint is multiplied in before the grey value is taken, so it affects brightness only,
    // while alpha passes through. The three weights add up to 1, which keeps white at full
    // brightness.
    static const char* fragment = "varying vec4 v_color; varying vec2 v_uv; uniform sampler2D tex;\n"
                                  "void main() { vec4 c = texture2D(tex, v_uv) * v_color;\n"
                                  "  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
                                  "  gl_FragColor = vec4(l, l, l, c.a); }\n";
    return createWithSource({}, fragment, "grey");
}

std::shared_ptr<ShaderProgram> ShaderProgram::blur(Size resolution, float radius, int samples)
{
    static const char* vertex = "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;\n"
                                "varying vec4 v_color; varying vec2 v_uv;\n"
                                "void main() { gl_Position = CC_PMatrix * a_position; v_color = a_color; v_uv = a_texCoord; }\n";
    // Samples a square around the point with weights that fall linearly to zero at the radius. The
    // weight is a product of an x part and a y part, which is what lets blurBitmap do the same
    // work one axis at a time.
    static const char* fragment =
        "varying vec4 v_color; varying vec2 v_uv; uniform sampler2D tex;\n"
        "uniform vec2 resolution; uniform float blurRadius; uniform float sampleNum;\n"
        "vec4 blurred(vec2 p) {\n"
        "  if (blurRadius <= 0.0 || sampleNum <= 1.0) return texture2D(tex, p);\n"
        "  float r = blurRadius; float s = r / sampleNum; vec4 sum = vec4(0.0); float count = 0.0;\n"
        "  for (float x = -r; x < r; x += s) for (float y = -r; y < r; y += s) {\n"
        "    float w = (r - abs(x)) * (r - abs(y));\n"
        "    sum += texture2D(tex, p + vec2(x / resolution.x, y / resolution.y)) * w; count += w; }\n"
        "  return sum / count; }\n"
        "void main() { gl_FragColor = blurred(v_uv) * v_color; }\n";
    auto p = createWithSource(vertex, fragment, kBlurName);
    p->setUniformVec2("resolution", resolution.width, resolution.height);
    p->setUniformFloat("blurRadius", radius);
    p->setUniformFloat("sampleNum", float(samples));
    return p;
}

FragmentEffect ShaderProgram::fragmentEffect() const
{
    // Blur answers None here because it needs neighbouring texels; filterTexture applies it to the
    // texture instead.
    return m_cpu == kGreyName ? FragmentEffect::Grey : FragmentEffect::None;
}

void ShaderProgram::setUniform(const std::string& name, std::vector<float> value)
{
    m_uniforms[name] = std::move(value);
    // The version goes up and the change is reported even when the new value equals the old one.
    ++m_version;
    Node::noteSharedDrawChange();
}

// Returns either `source` itself or the single cached result, so the reference lasts no longer
// than the source, or than the next call that has to blur again.
const Bitmap& ShaderProgram::filterTexture(const Bitmap& source) const
{
    if (m_cpu != kBlurName)
        return source;
    std::vector<float> res = getUniform("resolution");
    std::vector<float> radius = getUniform("blurRadius");
    std::vector<float> samples = getUniform("sampleNum");
    // Without a usable resolution uniform, one blur unit equals one texel of the source.
    Size resolution{float(source.width()), float(source.height())};
    if (res.size() == 2 && res[0] > 0 && res[1] > 0)
        resolution = {res[0], res[1]};
    const float r = radius.empty() ? 0 : radius[0];
    const int n = samples.empty() ? 0 : int(samples[0]);
    // Holds every number the blur depends on, so any changed uniform or source size forces a new
    // result.
    std::vector<float> key{resolution.width, resolution.height, r, float(n), float(source.width()),
                           float(source.height())};
    if (m_filtered.source != &source || m_filtered.key != key) {
        m_filtered.result = blurBitmap(source, resolution, r, n);
        m_filtered.source = &source;
        m_filtered.key = std::move(key);
    }
    return m_filtered.result;
}

namespace {

// One axis of the blur: taps at texel offsets with weights, each sampled linearly between the
// two nearest texels (clamped to the edge).
struct Tap {
    int i0, i1;     // relative texel indices
    float w0, w1;   // weight of each, the tap's weight included
};

// Steps from -radius up to, but not including, +radius. With radius 4 and 4 samples the step is 1,
// the weights are 0, 1, 2, 3, 4, 3, 2, 1 and `total` is 16. At half a texel per unit, x = -3 lands
// at -1.5, which splits its weight of 1 evenly between texels -2 and -1. The caller must rule out
// samples of 0, which would divide by zero.
std::vector<Tap> taps(float radius, int samples, float texelsPerUnit, float& total)
{
    std::vector<Tap> out;
    total = 0;
    const float step = radius / float(samples);
    for (float x = -radius; x < radius; x += step) {
        const float w = radius - std::abs(x);
        const float offset = x * texelsPerUnit;
        // Floor rather than a cast, since a cast rounds negative offsets towards zero and would
        // make the fraction negative.
        const float fl = std::floor(offset);
        const float f = offset - fl;
        out.push_back({int(fl), int(fl) + 1, w * (1 - f), w * f});
        total += w;
    }
    return out;
}

} // namespace

// Blurs rows first, then columns of that result. In the example of 8 taps per axis this costs 8 +
// 8 taps a pixel instead of 64. Settings that allow no blur return an unchanged copy.
Bitmap blurBitmap(const Bitmap& source, Size resolution, float radius, int samples)
{
    if (radius <= 0 || samples <= 1 || source.empty() || resolution.width <= 0 || resolution.height <= 0)
        return source;
    const int w = source.width(), h = source.height();
    float totalX = 0, totalY = 0;
    const std::vector<Tap> tx = taps(radius, samples, float(w) / resolution.width, totalX);
    const std::vector<Tap> ty = taps(radius, samples, float(h) / resolution.height, totalY);
    if (totalX <= 0 || totalY <= 0)
        return source;

    // The first pass stays in floats so that rounding to bytes happens once, at the end.
    std::vector<float> across(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = source.row(y);
        float* out = across.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : tx) {
                // Clamping repeats the edge texel for taps outside the row, so dividing by the
                // full weight stays right at the borders.
                const uint8_t* a = row + std::clamp(x + t.i0, 0, w - 1) * 4;
                const uint8_t* b = row + std::clamp(x + t.i1, 0, w - 1) * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += a[c] * t.w0 + b[c] * t.w1;
            }
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = acc[c] / totalX;
        }
    }
    Bitmap result(w, h);
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        uint8_t* out = result.row(y);
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : ty) {
                const float* a = across.data() + std::clamp(y + t.i0, 0, h - 1) * stride + x * 4;
                const float* b = across.data() + std::clamp(y + t.i1, 0, h - 1) * stride + x * 4;
                for (int c = 0; c < 4; ++c)
                    acc[c] += a[c] * t.w0 + b[c] * t.w1;
            }
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = uint8_t(std::clamp(std::lround(acc[c] / totalY), 0L, 255L));
        }
    }
    return result;
}

// An unset name gives an empty vector, which filterTexture checks for before indexing.
std::vector<float> ShaderProgram::getUniform(const std::string& name) const
{
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? std::vector<float>{} : it->second;
}

} // namespace engine
