#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GpuBuffer;
class ShaderProgram;
class Texture;

// A compute shader as a file "<name>.compute" (GLSL) under <data>/shaders: each line
// "#pragma kernel NAME" declares a kernel, a function `void NAME()` compiled as the program's
// entry point. Values and resources set by name hold for every kernel; a dispatch binds them
// and runs the kernel's groups (local size is the file's own).
class ComputeShader {
public:
    // One shared shader per name; none (and an error, once) when missing.
    static std::shared_ptr<ComputeShader> load(std::string_view name);
    static void clearCache();

    const std::string& name() const { return m_name; }
    // The kernel's index, or -1.
    int FindKernel(std::string_view kernel) const;

    void SetInt(std::string_view name, int v);
    void SetInts(std::string_view name, const std::vector<int>& v);
    void SetFloat(std::string_view name, float v);
    void SetVector(std::string_view name, const glm::vec4& v);
    void SetMatrix(std::string_view name, const glm::mat4& m);
    // A vec4 array uniform (frustum planes, triangles).
    void SetVectorArray(std::string_view name, const std::vector<glm::vec4>& v);
    std::vector<glm::vec4> vectorArray(std::string_view name) const;
    // A texture read through a sampler, or written through an image2D uniform of that name.
    void SetTexture(int kernel, std::string_view name, std::shared_ptr<Texture> t);
    void SetBuffer(int kernel, std::string_view name, std::shared_ptr<GpuBuffer> b);
    // Runs the kernel; false without a GL context or when it does not compile. The groups and
    // buffers of each dispatch are recorded either way.
    bool Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

    struct DispatchRecord {
        int kernel = -1;
        glm::ivec3 groups{0};
        // The buffers bound by name at the dispatch (not kept alive by the record: a shared
        // shader outlives the rooms that dispatch it).
        std::vector<std::pair<std::string, std::weak_ptr<GpuBuffer>>> buffers;
        std::vector<std::pair<std::string, glm::vec4>> values;
        std::vector<std::pair<std::string, std::vector<glm::vec4>>> arrays;
    };
    // The dispatches so far (tests read them).
    std::vector<DispatchRecord> dispatches;
    std::shared_ptr<GpuBuffer> buffer(std::string_view name) const;
    glm::vec4 value(std::string_view name) const;
    glm::mat4 matrix(std::string_view name) const;

    explicit ComputeShader(std::string name, std::string source, std::vector<std::string> kernels);
    ~ComputeShader();

private:
    struct Value {
        std::string name;
        glm::vec4 v{0.f};
    };
    struct Resource {
        std::string name;
        std::shared_ptr<Texture> tex;
        std::shared_ptr<GpuBuffer> buf;
    };
    ShaderProgram* program(int kernel);
    std::string m_name;
    std::string m_source;
    std::vector<std::string> m_kernels;
    std::vector<std::unique_ptr<ShaderProgram>> m_programs;
    std::vector<uint64_t> m_programGen;
    std::vector<bool> m_failed;
    std::vector<Value> m_values;
    std::vector<std::pair<std::string, glm::mat4>> m_matrices;
    std::vector<std::pair<std::string, std::vector<glm::vec4>>> m_arrays;
    std::vector<Resource> m_resources;
};

} // namespace eng
