/*
 * Keeps triangle data on the CPU and mirrors it into OpenGL buffers on demand. set and setSkin
 * only change the CPU copy and raise m_dirty; the next draw call then runs upload before binding
 * the vertex array. m_gen holds the Device generation the GL objects were made in, so a new
 * generation makes upload start over. As set drops the skin, the sub-meshes and the uv1 flag, it
 * has to come before their setters.
 */
#include "engine/gfx/Mesh.h"

#include "engine/gfx/Device.h"

#include <algorithm>
#include <cstddef>
#include <epoxy/gl.h>

namespace eng {

Mesh::~Mesh() { release(); }

void Mesh::set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    m_vertices = std::move(vertices);
    m_skin.clear();
    m_subMeshes.clear();
    m_skinOneJoint = false;
    m_hasUV1 = false;
    m_indices.clear();
    m_indices.reserve(indices.size());
    const size_t n = m_vertices.size();
    // Takes whole triangles only: one or two indices left at the end are ignored. With 4 vertices,
    // the list 0,1,2, 0,2,4 keeps the first triangle and drops the second, because 4 is out of
    // range.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        m_indices.insert(m_indices.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    m_bounds = Bounds{};
    for (auto& v : m_vertices) m_bounds.add(v.position);
    ++m_version;
    m_dirty = true;
}

void Mesh::clear() { set({}, {}); }

void Mesh::setSubMeshes(std::vector<SubMesh> parts) {
    const uint32_t total = static_cast<uint32_t>(m_indices.size());
    for (SubMesh& p : parts) {
        // The start is cut first so that total - indexStart cannot wrap below zero. With 30
        // indices, start 24 and count 12 become 24 and 6; start 40 becomes 30 with count 0.
        p.indexStart = std::min(p.indexStart, total);
        p.indexCount = std::min(p.indexCount, total - p.indexStart);
    }
    m_subMeshes = std::move(parts);
}

SubMesh Mesh::subMesh(size_t i) const {
    if (m_subMeshes.empty()) return i == 0 ? SubMesh{0, static_cast<uint32_t>(m_indices.size()), 0} : SubMesh{};
    return i < m_subMeshes.size() ? m_subMeshes[i] : SubMesh{};
}

bool Mesh::setSkin(std::vector<SkinWeights> skin) {
    // An empty list is accepted and makes the mesh rigid; a refused one leaves the present skin in
    // place.
    if (!skin.empty() && skin.size() != m_vertices.size()) return false;
    m_skin = std::move(skin);
    // all_of is true for an empty range, hence the separate test: a mesh without a skin must not
    // count as one-joint.
    m_skinOneJoint = !m_skin.empty() && std::all_of(m_skin.begin(), m_skin.end(), [](const SkinWeights& w) {
        return w.weights.x == 1.f && w.weights.y == 0.f && w.weights.z == 0.f && w.weights.w == 0.f;
    });
    m_dirty = true;
    return true;
}

void Mesh::release() {
    // GL names are deleted only if Device::owns accepts their generation, and are otherwise just
    // forgotten. Either way the capacities return to 0, so the next upload allocates storage.
    if (Device::owns(m_gen)) {
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
        if (m_skinVbo) glDeleteBuffers(1, &m_skinVbo);
        glDeleteVertexArrays(1, &m_vao);
    }
    m_vao = m_vbo = m_ibo = m_skinVbo = 0;
    m_vboCapacity = m_iboCapacity = 0;
    m_gen = 0;
}

void Mesh::upload() {
    if (m_gen != Device::generation()) {
        release();
        // Has to follow release, which sets m_gen to 0.
        m_gen = Device::generation();
        glCreateVertexArrays(1, &m_vao);
        glCreateBuffers(1, &m_vbo);
        glCreateBuffers(1, &m_ibo);
        glVertexArrayVertexBuffer(m_vao, 0, m_vbo, 0, sizeof(Vertex));
        // The vertex array remembers its index buffer, so binding m_vao is enough for a draw.
        glVertexArrayElementBuffer(m_vao, m_ibo);
        auto attrib = [&](GLuint index, GLint size, size_t offset) {
            glEnableVertexArrayAttrib(m_vao, index);
            glVertexArrayAttribFormat(m_vao, index, size, GL_FLOAT, GL_FALSE, static_cast<GLuint>(offset));
            glVertexArrayAttribBinding(m_vao, index, 0);
        };
        attrib(0, 3, offsetof(Vertex, position));
        attrib(1, 3, offsetof(Vertex, normal));
        attrib(2, 4, offsetof(Vertex, color));
        attrib(3, 2, offsetof(Vertex, uv));
        attrib(4, 3, offsetof(Vertex, smoothNormal));
        attrib(7, 2, offsetof(Vertex, uv1));
    }
    const size_t vbytes = m_vertices.size() * sizeof(Vertex);
    const size_t ibytes = m_indices.size() * sizeof(uint32_t);
    const GLenum usage = m_dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // A dynamic mesh keeps its storage while the data fits: 400 bytes after 1000 overwrite the
    // front and leave the capacity at 1000. A static mesh gets storage of the exact size at each
    // upload.
    if (vbytes > m_vboCapacity || !m_dynamic) {
        glNamedBufferData(m_vbo, static_cast<GLsizeiptr>(vbytes), m_vertices.data(), usage);
        m_vboCapacity = vbytes;
    } else if (vbytes) {
        glNamedBufferSubData(m_vbo, 0, static_cast<GLsizeiptr>(vbytes), m_vertices.data());
    }
    if (ibytes > m_iboCapacity || !m_dynamic) {
        glNamedBufferData(m_ibo, static_cast<GLsizeiptr>(ibytes), m_indices.data(), usage);
        m_iboCapacity = ibytes;
    } else if (ibytes) {
        glNamedBufferSubData(m_ibo, 0, static_cast<GLsizeiptr>(ibytes), m_indices.data());
    }
    if (!m_skin.empty()) {
        if (!m_skinVbo) {
            glCreateBuffers(1, &m_skinVbo);
            glVertexArrayVertexBuffer(m_vao, 1, m_skinVbo, 0, sizeof(SkinWeights));
            glEnableVertexArrayAttrib(m_vao, 5);
            glVertexArrayAttribIFormat(m_vao, 5, 4, GL_UNSIGNED_SHORT, static_cast<GLuint>(offsetof(SkinWeights, joints)));
            glVertexArrayAttribBinding(m_vao, 5, 1);
            glEnableVertexArrayAttrib(m_vao, 6);
            glVertexArrayAttribFormat(m_vao, 6, 4, GL_FLOAT, GL_FALSE, static_cast<GLuint>(offsetof(SkinWeights, weights)));
            glVertexArrayAttribBinding(m_vao, 6, 1);
        }
        glNamedBufferData(m_skinVbo, static_cast<GLsizeiptr>(m_skin.size() * sizeof(SkinWeights)), m_skin.data(),
                          GL_STATIC_DRAW);
    } else if (m_skinVbo) {
        // Switched off before the buffer goes, so the vertex array no longer reads from it.
        // Zeroing m_skinVbo makes a later skin set both attributes up again.
        glDisableVertexArrayAttrib(m_vao, 5);
        glDisableVertexArrayAttrib(m_vao, 6);
        glDeleteBuffers(1, &m_skinVbo);
        m_skinVbo = 0;
    }
    m_dirty = false;
}

bool Mesh::draw() {
    if (m_indices.empty() || !Device::ready()) return false;
    if (m_dirty || m_gen != Device::generation()) upload();
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, nullptr);
    return true;
}

bool Mesh::drawInstanced(int count) {
    if (m_indices.empty() || count <= 0 || !Device::ready()) return false;
    if (m_dirty || m_gen != Device::generation()) upload();
    glBindVertexArray(m_vao);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(m_indices.size()), GL_UNSIGNED_INT, nullptr, count);
    return true;
}

bool Mesh::drawIndirect(unsigned argsBuffer, size_t offset) {
    if (m_indices.empty() || !argsBuffer || !Device::ready()) return false;
    if (m_dirty || m_gen != Device::generation()) upload();
    glBindVertexArray(m_vao);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, argsBuffer);
    // With an indirect buffer bound, the pointer argument is read as a byte offset into it.
    glDrawElementsIndirect(GL_TRIANGLES, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);
    return true;
}

} // namespace eng
