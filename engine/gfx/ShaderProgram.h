#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// One linked GL program (one pass of a shader in one keyword variant). Active uniforms are
// looked up by property id; samplers get fixed texture units and storage blocks fixed
// binding points when the program is linked.
class ShaderProgram {
public:
    struct Uniform {
        int location = -1;
        unsigned type = 0;  // GL type
        int unit = -1;      // texture unit of a sampler
    };
    struct Stage {
        unsigned type;  // GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER
        std::string source;
    };

    // Compiles and links; none and the compiler's messages when it fails.
    static std::unique_ptr<ShaderProgram> build(std::string name, const std::vector<Stage>& stages,
                                                std::string* error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    const std::string& name() const { return m_name; }
    unsigned id() const { return m_id; }
    // Given at creation, one higher for each program built: the renderer orders draws by it,
    // never by where a program lies in memory.
    uint64_t serial() const { return m_serial; }
    // Makes it the current program (false when it belongs to a dead context).
    bool use();

    // The active uniform of a property id, or null.
    const Uniform* uniform(int propertyId);
    // Binding point of a storage block by property id of its name, or -1.
    int storageBinding(int propertyId);
    int samplerCount() const { return m_samplers; }

    void set(const Uniform& u, const glm::vec4& v);
    void set(const Uniform& u, const glm::mat4& m);
    void set(const Uniform& u, float f) { set(u, glm::vec4(f, 0.f, 0.f, 0.f)); }

    // The globals version last uploaded (the renderer's bookkeeping).
    uint64_t globalsVersion = ~0ull;
    // The shader cache's use period in which it was last drawn with (Shader::useMark).
    uint64_t usedIn = 0;
    // Property ids the last material wrote (values a next material lacks are put back).
    std::vector<int> materialIds;

private:
    ShaderProgram() = default;
    void introspect();
    std::string m_name;
    unsigned m_id = 0;
    uint64_t m_serial = 0;
    uint64_t m_gen = 0;
    std::unordered_map<std::string, Uniform> m_byName;
    std::unordered_map<std::string, int> m_blocks;
    std::vector<const Uniform*> m_byId;  // index: property id
    std::vector<int> m_blockById;
    std::vector<uint8_t> m_known;        // 1 when m_byId/m_blockById hold the answer
    int m_samplers = 0;
};

} // namespace eng
