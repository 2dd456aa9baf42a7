/*
 * Keeps every buffer's bytes on the CPU and brings the GL object up to date only when its name is
 * needed. Writes change the CPU copy and widen one dirty range; id() then creates the object if
 * the context is new and uploads what is pending. Binding, reading back and GPU copies all go
 * through id(), so they see earlier writes.
 */
#include "engine/gfx/GpuBuffer.h"

#include "engine/gfx/Device.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <epoxy/gl.h>

namespace eng {

namespace {
std::atomic<size_t> g_liveBuffers{0};
}

size_t GpuBuffer::liveCount() { return g_liveBuffers.load(); }

GpuBuffer::GpuBuffer(Kind kind, size_t bytes, std::string name) : m_kind(kind), m_name(std::move(name)) {
    // At least 16 bytes are allocated, so a request for 0 gives a size() of 16.
    m_data.assign(std::max<size_t>(bytes, 16), 0);
    m_dirtyEnd = m_data.size();
    ++g_liveBuffers;
}

GpuBuffer::~GpuBuffer() {
    --g_liveBuffers;
    if (Device::owns(m_gen)) glDeleteBuffers(1, &m_id);
}

// Growth keeps the old bytes and zero-fills the rest. The next id() uploads the whole CPU copy, so
// shader results survive a resize only if read() fetched them first.
void GpuBuffer::resize(size_t bytes) {
    bytes = std::max<size_t>(bytes, 16);
    if (bytes == m_data.size()) return;
    m_data.resize(bytes, 0);
    m_dirtyBegin = 0;
    m_dirtyEnd = m_data.size();
}

void GpuBuffer::setData(const void* data, size_t bytes, size_t offset) {
    if (!data || bytes == 0) return;
    if (offset + bytes > m_data.size()) resize(offset + bytes);
    std::memcpy(m_data.data() + offset, data, bytes);
    // An empty range starts afresh; otherwise one range spans both writes: bytes 0-4 and then
    // 64-80 upload as 0-80, including the untouched gap.
    if (m_dirtyBegin >= m_dirtyEnd) {
        m_dirtyBegin = offset;
        m_dirtyEnd = offset + bytes;
    } else {
        m_dirtyBegin = std::min(m_dirtyBegin, offset);
        m_dirtyEnd = std::max(m_dirtyEnd, offset + bytes);
    }
}

unsigned GpuBuffer::id() {
    if (!Device::ready()) return 0;
    if (m_gen != Device::generation()) {
        if (Device::owns(m_gen)) glDeleteBuffers(1, &m_id);
        m_gen = Device::generation();
        glCreateBuffers(1, &m_id);
        // Size 0 never matches the data, which forces a full upload into the new object.
        m_gpuSize = 0;
    }
    if (m_gpuSize != m_data.size()) {
        glNamedBufferData(m_id, static_cast<GLsizeiptr>(m_data.size()), m_data.data(), GL_DYNAMIC_DRAW);
        m_gpuSize = m_data.size();
        m_dirtyBegin = m_dirtyEnd = 0;
    } else if (m_dirtyBegin < m_dirtyEnd) {
        glNamedBufferSubData(m_id, static_cast<GLintptr>(m_dirtyBegin), static_cast<GLsizeiptr>(m_dirtyEnd - m_dirtyBegin),
                             m_data.data() + m_dirtyBegin);
        m_dirtyBegin = m_dirtyEnd = 0;
    }
    return m_id;
}

void GpuBuffer::bindBase(unsigned index) {
    unsigned b = id();
    if (!b) return;
    glBindBufferBase(m_kind == Kind::Uniform ? GL_UNIFORM_BUFFER : GL_SHADER_STORAGE_BUFFER, index, b);
}

bool GpuBuffer::read(void* out, size_t bytes, size_t offset) {
    if (!out || offset + bytes > m_data.size()) return false;
    unsigned b = id();
    if (!b) return false;
    glGetNamedBufferSubData(b, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), out);
    // Keeps shader results in the CPU copy, so a later full upload does not undo them.
    std::memcpy(m_data.data() + offset, out, bytes);
    return true;
}

void GpuBuffer::copyTo(GpuBuffer& dst, size_t srcOffset, size_t dstOffset, size_t bytes) {
    if (bytes == 0 || srcOffset + bytes > m_data.size()) return;
    if (dstOffset + bytes > dst.m_data.size()) dst.resize(dstOffset + bytes);
    // Both id() calls flush pending writes before the copy; a flush of dst afterwards could
    // overwrite the copied bytes.
    const unsigned s = id(), d = dst.id();
    if (s && d) {
        glCopyNamedBufferSubData(s, d, static_cast<GLintptr>(srcOffset), static_cast<GLintptr>(dstOffset),
                                 static_cast<GLsizeiptr>(bytes));
        return;
    }
    std::memcpy(dst.m_data.data() + dstOffset, m_data.data() + srcOffset, bytes);
}

void GpuBuffer::zero(size_t offset, size_t bytes) {
    if (bytes == 0) return;
    std::vector<uint8_t> z(bytes, 0);
    setData(z.data(), bytes, offset);
}

} // namespace eng
