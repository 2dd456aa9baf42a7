#pragma once
// Fragment and compute shader invocations of the GL work between begin() and end(), from the
// driver's pipeline-statistics counters (GL_ARB_pipeline_statistics_query; Mesa's software
// renderer has them). Unlike times they do not move with the machine's load.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <epoxy/gl.h>

namespace bench_support {

class ShaderInvocations {
public:
    static bool available() { return epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"); }
    ShaderInvocations() { glGenQueries(2, m_queries); }
    ~ShaderInvocations() { glDeleteQueries(2, m_queries); }
    ShaderInvocations(const ShaderInvocations&) = delete;
    ShaderInvocations& operator=(const ShaderInvocations&) = delete;

    void begin() {
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, m_queries[0]);
        glBeginQuery(GL_COMPUTE_SHADER_INVOCATIONS_ARB, m_queries[1]);
    }
    // Ends the counting and adds what it counted (waits for the GPU).
    void end() {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        glEndQuery(GL_COMPUTE_SHADER_INVOCATIONS_ARB);
        GLuint64 v = 0;
        glGetQueryObjectui64v(m_queries[0], GL_QUERY_RESULT, &v);
        m_fragments += v;
        v = 0;
        glGetQueryObjectui64v(m_queries[1], GL_QUERY_RESULT, &v);
        m_computes += v;
        ++m_frames;
    }
    // The averages per counted frame as the benchmark's counters "fs_invocations" and
    // "cs_invocations".
    void report(benchmark::State& state) const {
        const double n = m_frames > 0 ? static_cast<double>(m_frames) : 1.0;
        state.counters["fs_invocations"] = static_cast<double>(m_fragments) / n;
        state.counters["cs_invocations"] = static_cast<double>(m_computes) / n;
    }

private:
    GLuint m_queries[2] = {0, 0};
    uint64_t m_fragments = 0, m_computes = 0;
    int m_frames = 0;
};

} // namespace bench_support
