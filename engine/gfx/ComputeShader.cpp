/*
 * Loads GLSL compute files, keeps the values and resources set on them by name, and compiles a
 * kernel when it is first dispatched. load() hands out one shared object per name, so what one
 * user sets is still set for the next. Dispatch records the call, then, given a GL context, gets
 * the kernel's program, binds the stored state, runs the groups and puts up a memory barrier.
 * Programs belong to one device generation and are rebuilt under a new one.
 */
#include "engine/gfx/ComputeShader.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/gfx/ShaderSource.h"
#include "engine/gfx/Texture.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <map>
#include <sstream>

namespace eng {
namespace {
struct Cache {
    // The transparent std::less<> lets find() take a string_view without building a string.
    std::map<std::string, std::shared_ptr<ComputeShader>, std::less<>> byName;
};
Cache& computeShaderCache() {
    static auto& c = *new Cache;
    return c;
}
} // namespace

std::shared_ptr<ComputeShader> ComputeShader::load(std::string_view name) {
    auto& c = computeShaderCache();
    // A failed load is cached as null too, so the file is not tried again, nor the error logged
    // again, until clearCache().
    if (auto it = c.byName.find(name); it != c.byName.end()) return it->second;
    std::shared_ptr<ComputeShader> cs;
    std::string why;
    if (auto body = ShaderSource::expand(std::string(name) + ".compute", &why)) {
        std::vector<std::string> kernels;
        std::istringstream in(body->text);
        std::string line;
        while (std::getline(in, line)) {
            const std::string tag = "#pragma kernel ";
            // The tag has to start the line, with no indent. Trailing spaces and a carriage return
            // are cut from the name, and an empty name is dropped.
            if (line.rfind(tag, 0) == 0) {
                std::string k = line.substr(tag.size());
                while (!k.empty() && (k.back() == ' ' || k.back() == '\r')) k.pop_back();
                if (!k.empty()) kernels.push_back(k);
            }
        }
        cs = std::make_shared<ComputeShader>(std::string(name), body->text, std::move(kernels));
    } else {
        logError("compute shader {} could not be loaded: {}", name, why);
    }
    c.byName.emplace(std::string(name), cs);
    return cs;
}

// Shaders still held elsewhere live on, but a later load() of the same name makes a separate
// object without their values.
void ComputeShader::clearCache() { computeShaderCache().byName.clear(); }

ComputeShader::ComputeShader(std::string name, std::string source, std::vector<std::string> kernels)
    : m_name(std::move(name)), m_source(std::move(source)), m_kernels(std::move(kernels)) {
    m_programs.resize(m_kernels.size());
    // These lists run parallel to m_kernels. Generation 0 is never owned by the device, so the
    // first use of a kernel compiles it.
    m_programGen.resize(m_kernels.size(), 0);
    m_failed.resize(m_kernels.size(), false);
}

ComputeShader::~ComputeShader() = default;

int ComputeShader::FindKernel(std::string_view kernel) const {
    for (size_t i = 0; i < m_kernels.size(); ++i)
        if (m_kernels[i] == kernel) return static_cast<int>(i);
    return -1;
}

void ComputeShader::SetVector(std::string_view name, const glm::vec4& v) {
    // Overwrites in place, so a name has one entry however often it is set.
    for (auto& x : m_values)
        if (x.name == name) {
            x.v = v;
            return;
        }
    m_values.push_back({std::string(name), v});
}
void ComputeShader::SetMatrix(std::string_view name, const glm::mat4& m) {
    for (auto& x : m_matrices)
        if (x.first == name) {
            x.second = m;
            return;
        }
    m_matrices.emplace_back(std::string(name), m);
}

glm::mat4 ComputeShader::matrix(std::string_view name) const {
    for (auto& x : m_matrices)
        if (x.first == name) return x.second;
    return glm::mat4(1.f);
}

void ComputeShader::SetVectorArray(std::string_view name, const std::vector<glm::vec4>& v) {
    for (auto& x : m_arrays)
        if (x.first == name) {
            x.second = v;
            return;
        }
    m_arrays.emplace_back(std::string(name), v);
}

std::vector<glm::vec4> ComputeShader::vectorArray(std::string_view name) const {
    for (auto& x : m_arrays)
        if (x.first == name) return x.second;
    return {};
}

// Integers travel as floats, which hold whole numbers exactly up to 16777216.
void ComputeShader::SetInt(std::string_view name, int v) { SetVector(name, glm::vec4(static_cast<float>(v), 0.f, 0.f, 0.f)); }
void ComputeShader::SetInts(std::string_view name, const std::vector<int>& v) {
    glm::vec4 out(0.f);
    // Missing components stay 0 and those past the fourth are dropped: {8, 4} becomes (8, 4, 0,
    // 0).
    for (size_t i = 0; i < v.size() && i < 4; ++i) out[static_cast<int>(i)] = static_cast<float>(v[i]);
    SetVector(name, out);
}
void ComputeShader::SetFloat(std::string_view name, float v) { SetVector(name, glm::vec4(v, 0.f, 0.f, 0.f)); }

void ComputeShader::SetTexture(int, std::string_view name, std::shared_ptr<Texture> t) {
    for (auto& r : m_resources)
        if (r.name == name) {
            r.tex = std::move(t);
            // A name holds either a texture or a buffer. Dispatch looks at the buffer first, so an
            // old one left here would hide the new texture.
            r.buf.reset();
            return;
        }
    m_resources.push_back({std::string(name), std::move(t), nullptr});
}

void ComputeShader::SetBuffer(int, std::string_view name, std::shared_ptr<GpuBuffer> b) {
    for (auto& r : m_resources)
        if (r.name == name) {
            r.buf = std::move(b);
            r.tex.reset();
            return;
        }
    m_resources.push_back({std::string(name), nullptr, std::move(b)});
}

std::shared_ptr<GpuBuffer> ComputeShader::buffer(std::string_view name) const {
    for (auto& r : m_resources)
        if (r.name == name) return r.buf;
    return nullptr;
}

glm::vec4 ComputeShader::value(std::string_view name) const {
    for (auto& x : m_values)
        if (x.name == name) return x.v;
    // An unset name reads the same as one set to zero.
    return glm::vec4(0.f);
}

// Gives the kernel's program for the current context, building it when needed, or null when it
// does not compile. The index is not checked here; Dispatch does that. For a kernel Blur the
// source gets "#define Blur main", so void Blur() becomes the entry point while the file's other
// kernels stay ordinary functions.
ShaderProgram* ComputeShader::program(int kernel) {
    const auto k = static_cast<size_t>(kernel);
    if (m_programs[k] && Device::owns(m_programGen[k])) return m_programs[k].get();
    // A failure is remembered for this generation; otherwise each dispatch would compile and log
    // it again.
    if (m_failed[k] && Device::owns(m_programGen[k])) return nullptr;
    // The kernel's function becomes the entry point.
    const std::string source =
        fmt::format("#version 450 core\n#define COMPUTE_SHADER 1\n#define {} main\n", m_kernels[k]) + m_source;
    std::string why;
    m_programs[k] = ShaderProgram::build(m_name + ":" + m_kernels[k], {{GL_COMPUTE_SHADER, source}}, &why);
    m_programGen[k] = Device::generation();
    m_failed[k] = !m_programs[k];
    if (!m_programs[k]) logError("compute shader {} kernel {} does not compile: {}", m_name, m_kernels[k], why);
    return m_programs[k].get();
}

bool ComputeShader::Dispatch(int kernel, int gx, int gy, int gz) {
    if (kernel < 0 || static_cast<size_t>(kernel) >= m_kernels.size()) return false;
    // Recorded before the context is checked, so the record exists even when nothing runs. A
    // kernel index out of range leaves none.
    DispatchRecord rec;
    rec.kernel = kernel;
    rec.groups = {gx, gy, gz};
    for (auto& r : m_resources)
        if (r.buf) rec.buffers.emplace_back(r.name, r.buf);
    for (auto& v : m_values) rec.values.emplace_back(v.name, v.v);
    rec.arrays = m_arrays;
    dispatches.push_back(std::move(rec));
    // Keeps the latest 64: the 65th record pushes out the oldest.
    if (dispatches.size() > 64) dispatches.erase(dispatches.begin());
    if (!Device::ready() || gx <= 0 || gy <= 0 || gz <= 0) return false;
    ShaderProgram* p = program(kernel);
    if (!p || !p->use()) return false;
    // The names are shared by all kernels, so one that this program has no uniform for is skipped.
    for (auto& v : m_values)
        if (auto* u = p->uniform(PropertyIds::id(v.name))) p->set(*u, v.v);
    GLuint imageUnit = 0;
    for (auto& [n, m] : m_matrices)
        if (auto* u = p->uniform(PropertyIds::id(n))) p->set(*u, m);
    for (auto& [n, arr] : m_arrays)
        if (auto* u = p->uniform(PropertyIds::id(n)); u && u->type == GL_FLOAT_VEC4 && !arr.empty())
            glProgramUniform4fv(p->id(), u->location, static_cast<GLsizei>(arr.size()), &arr[0].x);
    for (auto& r : m_resources) {
        const int id = PropertyIds::id(r.name);
        if (r.buf) {
            int binding = p->storageBinding(id);
            // Names GLSL reserves ("input", "output") are declared with a trailing underscore.
            if (binding < 0) binding = p->storageBinding(PropertyIds::id(r.name + "_"));
            // A buffer whose name the program does not declare in either form is left unbound.
            if (binding >= 0) r.buf->bindBase(static_cast<unsigned>(binding));
        } else if (r.tex) {
            auto* u = p->uniform(id);
            if (!u) continue;
            if (u->unit >= 0) {
                glBindTextureUnit(static_cast<GLuint>(u->unit), r.tex->id());
            } else if (u->type == GL_IMAGE_2D) {
                // A written texture: the next image unit, read and write.
                glBindImageTexture(imageUnit, r.tex->id(), 0, GL_FALSE, 0, GL_READ_WRITE, r.tex->glInternalFormat());
                // Image units are handed out from 0 in the order the resources were first set, so
                // the uniform is written again at each dispatch.
                glProgramUniform1i(p->id(), u->location, static_cast<GLint>(imageUnit));
                ++imageUnit;
            }
        }
    }
    glDispatchCompute(static_cast<GLuint>(gx), static_cast<GLuint>(gy), static_cast<GLuint>(gz));
    // Shader writes are not ordered with later GL commands by themselves; the barrier makes them
    // visible to the draws, dispatches and reads that follow.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
    // The dispatch changed GL bindings directly, so the next Device::apply() sends its whole state
    // again.
    Device::invalidateState();
    return true;
}

ENG_SERVICE_RESET(ComputeShader, ComputeShader::clearCache)

} // namespace eng
