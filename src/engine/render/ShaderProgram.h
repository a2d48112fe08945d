#pragma once
#include "engine/base/Size.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Rasterizer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A shader program given as source text, with its uniforms. The renderer runs the CPU program
// it names in its place: "grey" per fragment, "blur" on the texture before it is sampled. Any
// other name draws as a plain sprite.
class ShaderProgram {
public:
    ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string cpuProgram);
    static std::shared_ptr<ShaderProgram> createWithSource(std::string vertexSource, std::string fragmentSource,
                                                           std::string cpuProgram = {});
    // The built-in grey-scale program (luma .299, .587, .114).
    static std::shared_ptr<ShaderProgram> grey();
    // The built-in blur: each texel becomes the weighted mean of a square of samples, `samples`
    // per axis spaced radius / samples apart from -radius up to below radius, weighted by
    // (radius - |dx|) * (radius - |dy|); offsets are in texels of `resolution` (the image's size
    // in pixels). A radius of 0 or fewer than 2 samples leaves the image as it is. Costly: draw
    // the blurred sprite once into a RenderTexture and show that instead of blurring each frame.
    static std::shared_ptr<ShaderProgram> blur(Size resolution, float radius, int samples);
    static constexpr const char* kBlurName = "blur";
    static constexpr const char* kGreyName = "grey";

    // What the CPU program does per fragment.
    FragmentEffect fragmentEffect() const;
    // The texture as the program samples it (the blurred copy for "blur", else the input);
    // the last result is kept while the input and the uniforms stay the same.
    const Bitmap& filterTexture(const Bitmap& source) const;

    const std::string& vertexSource() const { return m_vertex; }
    const std::string& fragmentSource() const { return m_fragment; }
    const std::string& cpuProgram() const { return m_cpu; }

    void setUniformFloat(const std::string& name, float v) { setUniform(name, {v}); }
    void setUniformVec2(const std::string& name, float x, float y) { setUniform(name, {x, y}); }
    // Stands for what the program does to the pixels: it changes with the uniforms.
    uint64_t contentKey() const { return uint64_t(reinterpret_cast<uintptr_t>(this)) * 31 + m_version; }
    // Empty when the uniform was never set.
    std::vector<float> getUniform(const std::string& name) const;

private:
    void setUniform(const std::string& name, std::vector<float> value);

    std::string m_vertex;
    std::string m_fragment;
    std::string m_cpu;
    std::map<std::string, std::vector<float>> m_uniforms;
    uint64_t m_version = 0;

    struct Filtered {
        const Bitmap* source = nullptr;
        std::vector<float> key;
        Bitmap result;
    };
    mutable Filtered m_filtered;
};

// The blur of the built-in program applied to a whole picture (premultiplied), as the program
// samples it at every texel centre: clamped at the edges, bilinear between texels.
Bitmap blurBitmap(const Bitmap& source, Size resolution, float radius, int samples);

using ShaderProgramPtr = std::shared_ptr<ShaderProgram>;

} // namespace engine
