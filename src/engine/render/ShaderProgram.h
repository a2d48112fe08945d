#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A shader program given as source text, with its uniforms. Drawing builds run the CPU program
// it names ("blur", "grey"); the headless build keeps the source and the uniform values.
class ShaderProgram {
public:
    ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string cpuProgram);
    static std::shared_ptr<ShaderProgram> createWithSource(std::string vertexSource, std::string fragmentSource,
                                                           std::string cpuProgram = {});
    // The built-in grey-scale program (luma .299, .587, .114).
    static std::shared_ptr<ShaderProgram> grey();

    const std::string& vertexSource() const { return m_vertex; }
    const std::string& fragmentSource() const { return m_fragment; }
    const std::string& cpuProgram() const { return m_cpu; }

    void setUniformFloat(const std::string& name, float v) { m_uniforms[name] = {v}; }
    void setUniformVec2(const std::string& name, float x, float y) { m_uniforms[name] = {x, y}; }
    // Empty when the uniform was never set.
    std::vector<float> getUniform(const std::string& name) const;

private:
    std::string m_vertex;
    std::string m_fragment;
    std::string m_cpu;
    std::map<std::string, std::vector<float>> m_uniforms;
};

using ShaderProgramPtr = std::shared_ptr<ShaderProgram>;

} // namespace engine
