/*
 * Compiles GLSL stages into a GL program, records its active uniforms and storage blocks by name,
 * and writes uniform values by type. build creates the object only after a successful link, then
 * introspect fixes texture units and binding points. Later lookups go from property id to name
 * once and are then answered from arrays. Writes name the program directly, so it need not be the
 * current one.
 */
#include "engine/gfx/ShaderProgram.h"

#include "engine/gfx/Device.h"
#include "engine/gfx/PropertyIds.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace eng {
namespace {
constexpr int kFirstStorageBinding = 4;  // 0..3 are the renderer's own blocks

// Decides which uniforms get a texture unit. A type not listed keeps unit -1 and is handled as a
// plain value, so a new sampler type in the shaders needs a case here.
bool isSampler(GLenum t) {
    switch (t) {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_ARRAY:
    case GL_SAMPLER_2D_ARRAY_SHADOW:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D: return true;
    default: return false;
    }
}

// GL's log length counts the terminating null, so the string is sized with it and the trailing
// nulls and newlines are trimmed afterwards. No log gives an empty string.
std::string infoLog(GLuint obj, bool program) {
    GLint len = 0;
    if (program) glGetProgramiv(obj, GL_INFO_LOG_LENGTH, &len);
    else glGetShaderiv(obj, GL_INFO_LOG_LENGTH, &len);
    std::string s(static_cast<size_t>(len > 0 ? len : 0), '\0');
    if (len > 0) {
        if (program) glGetProgramInfoLog(obj, len, nullptr, s.data());
        else glGetShaderInfoLog(obj, len, nullptr, s.data());
    }
    while (!s.empty() && (s.back() == '\0' || s.back() == '\n')) s.pop_back();
    return s;
}
} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(std::string name, const std::vector<Stage>& stages,
                                                    std::string* error) {
    if (!Device::ready()) {
        if (error) *error = "no GL context";
        return nullptr;
    }
    GLuint prog = glCreateProgram();
    std::vector<GLuint> shaders;
    bool ok = true;
    std::string messages;
    // The loop goes on after a failed stage so that the messages of all stages are reported
    // together; linking is tried only when each one compiled.
    for (auto& st : stages) {
        GLuint sh = glCreateShader(st.type);
        const char* src = st.source.c_str();
        glShaderSource(sh, 1, &src, nullptr);
        glCompileShader(sh);
        GLint status = 0;
        glGetShaderiv(sh, GL_COMPILE_STATUS, &status);
        if (!status) {
            ok = false;
            const char* kind = st.type == GL_VERTEX_SHADER ? "vertex" : st.type == GL_FRAGMENT_SHADER ? "fragment" : "compute";
            messages += std::string(kind) + ": " + infoLog(sh, false) + "\n";
        }
        glAttachShader(prog, sh);
        shaders.push_back(sh);
    }
    if (ok) {
        glLinkProgram(prog);
        GLint status = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &status);
        if (!status) {
            ok = false;
            messages += "link: " + infoLog(prog, true);
        }
    }
    // The linked program no longer needs its shader objects. Detaching comes first because GL
    // delays the deletion of a shader that is still attached. This runs on failure too, so nothing
    // leaks.
    for (GLuint sh : shaders) {
        glDetachShader(prog, sh);
        glDeleteShader(sh);
    }
    if (!ok) {
        glDeleteProgram(prog);
        if (error) *error = messages;
        return nullptr;
    }
    std::unique_ptr<ShaderProgram> p(new ShaderProgram());
    p->m_name = std::move(name);
    p->m_id = prog;
    // Raised only for programs that linked; the first one gets 1.
    static uint64_t serials = 0;
    p->m_serial = ++serials;
    // Remembers which context the GL name belongs to, for use and the destructor.
    p->m_gen = Device::generation();
    p->introspect();
    return p;
}

ShaderProgram::~ShaderProgram() {
    // In a later context the same number could name another program, so the delete is skipped once
    // the owning context is gone.
    if (Device::owns(m_gen)) glDeleteProgram(m_id);
}

void ShaderProgram::introspect() {
    GLint count = 0;
    glGetProgramInterfaceiv(m_id, GL_UNIFORM, GL_ACTIVE_RESOURCES, &count);
    const GLenum props[4] = {GL_NAME_LENGTH, GL_TYPE, GL_LOCATION, GL_BLOCK_INDEX};
    for (GLint i = 0; i < count; ++i) {
        GLint vals[4] = {};
        glGetProgramResourceiv(m_id, GL_UNIFORM, static_cast<GLuint>(i), 4, props, 4, nullptr, vals);
        if (vals[3] != -1 || vals[2] < 0) continue;  // in a block, or no location
        std::string n(static_cast<size_t>(vals[0]), '\0');
        glGetProgramResourceName(m_id, GL_UNIFORM, static_cast<GLuint>(i), vals[0], nullptr, n.data());
        while (!n.empty() && n.back() == '\0') n.pop_back();
        // GL reports an array by its first element: "weights[0]" is stored as "weights", so that
        // it is found by its plain name.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
        Uniform u;
        u.location = vals[2];
        u.type = static_cast<unsigned>(vals[1]);
        if (isSampler(u.type)) {
            // Units are handed out from 0 in the order GL lists the samplers. Writing the unit
            // into the program once means that drawing only has to bind textures to units.
            u.unit = m_samplers++;
            glProgramUniform1i(m_id, u.location, u.unit);
        }
        m_byName[n] = u;
    }
    GLint blocks = 0;
    glGetProgramInterfaceiv(m_id, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    for (GLint i = 0; i < blocks; ++i) {
        const GLenum p = GL_NAME_LENGTH;
        GLint len = 0;
        glGetProgramResourceiv(m_id, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), 1, &p, 1, nullptr, &len);
        std::string n(static_cast<size_t>(len), '\0');
        glGetProgramResourceName(m_id, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), len, nullptr, n.data());
        while (!n.empty() && n.back() == '\0') n.pop_back();
        // Block 0 gets binding 4, block 1 gets 5, and so on, clear of the renderer's own blocks.
        int binding = kFirstStorageBinding + i;
        glShaderStorageBlockBinding(m_id, static_cast<GLuint>(i), static_cast<GLuint>(binding));
        m_blocks[n] = binding;
    }
}

bool ShaderProgram::use() {
    if (!Device::owns(m_gen)) return false;
    glUseProgram(m_id);
    return true;
}

// Resolves an id on first request and remembers the answer, including a miss. The three arrays
// grow together: asking for id 7 on a fresh program makes 8 slots. The returned pointer stays good
// for the program's life, because m_byName is not changed after introspect and map nodes do not
// move.
const ShaderProgram::Uniform* ShaderProgram::uniform(int id) {
    if (id < 0) return nullptr;
    auto i = static_cast<size_t>(id);
    if (i >= m_known.size()) {
        m_known.resize(i + 1, 0);
        m_byId.resize(i + 1, nullptr);
        m_blockById.resize(i + 1, -1);
    }
    if (!m_known[i]) {
        auto it = m_byName.find(PropertyIds::name(id));
        m_byId[i] = it == m_byName.end() ? nullptr : &it->second;
        // The block name is resolved in the same step, since m_known covers both answers.
        auto b = m_blocks.find(PropertyIds::name(id));
        m_blockById[i] = b == m_blocks.end() ? -1 : b->second;
        m_known[i] = 1;
    }
    return m_byId[i];
}

int ShaderProgram::storageBinding(int id) {
    // Called for its side effect: it sizes and fills m_blockById, which makes the index below
    // valid. A negative id fills nothing and is turned away next.
    uniform(id);
    if (id < 0) return -1;
    return m_blockById[static_cast<size_t>(id)];
}

// The uniform's own type decides how many components are sent. Integer and bool uniforms drop the
// fraction, so 2.7 arrives as 2 and 0.5 as 0. A type without a case is left untouched.
void ShaderProgram::set(const Uniform& u, const glm::vec4& v) {
    switch (u.type) {
    case GL_FLOAT: glProgramUniform1f(m_id, u.location, v.x); break;
    case GL_FLOAT_VEC2: glProgramUniform2f(m_id, u.location, v.x, v.y); break;
    case GL_FLOAT_VEC3: glProgramUniform3f(m_id, u.location, v.x, v.y, v.z); break;
    case GL_FLOAT_VEC4: glProgramUniform4f(m_id, u.location, v.x, v.y, v.z, v.w); break;
    case GL_INT:
    case GL_BOOL: glProgramUniform1i(m_id, u.location, static_cast<int>(v.x)); break;
    case GL_INT_VEC2: glProgramUniform2i(m_id, u.location, static_cast<int>(v.x), static_cast<int>(v.y)); break;
    case GL_INT_VEC4:
        glProgramUniform4i(m_id, u.location, static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.z),
                           static_cast<int>(v.w));
        break;
    case GL_UNSIGNED_INT: glProgramUniform1ui(m_id, u.location, static_cast<unsigned>(v.x)); break;
    default: break;
    }
}

void ShaderProgram::set(const Uniform& u, const glm::mat4& m) {
    // GL_FALSE means no transpose, as glm already stores matrices by column.
    if (u.type == GL_FLOAT_MAT4) glProgramUniformMatrix4fv(m_id, u.location, 1, GL_FALSE, glm::value_ptr(m));
    else if (u.type == GL_FLOAT_MAT3) {
        // Keeps the upper-left 3x3 part, dropping the translation.
        glm::mat3 m3(m);
        glProgramUniformMatrix3fv(m_id, u.location, 1, GL_FALSE, glm::value_ptr(m3));
    }
}

} // namespace eng
