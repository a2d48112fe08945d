#include "engine/render/ShaderProgram.h"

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
    static const char* fragment = "varying vec4 v_color; varying vec2 v_uv; uniform sampler2D tex;\n"
                                  "void main() { vec4 c = texture2D(tex, v_uv) * v_color;\n"
                                  "  float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
                                  "  gl_FragColor = vec4(l, l, l, c.a); }\n";
    return createWithSource({}, fragment, "grey");
}

std::vector<float> ShaderProgram::getUniform(const std::string& name) const
{
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? std::vector<float>{} : it->second;
}

} // namespace engine
