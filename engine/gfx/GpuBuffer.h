#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A uniform or storage buffer. The contents are kept on the CPU too, so the buffer can be
// made again in a new context.
class GpuBuffer {
public:
    enum class Kind { Uniform, Storage };
    GpuBuffer(Kind kind, size_t bytes, std::string name = {});
    ~GpuBuffer();
    GpuBuffer(const GpuBuffer&) = delete;
    GpuBuffer& operator=(const GpuBuffer&) = delete;

    Kind kind() const { return m_kind; }
    const std::string& name() const { return m_name; }
    // Buffers alive now (tests read what a scene left behind).
    static size_t liveCount();
    size_t size() const { return m_data.size(); }
    // Writes bytes at offset; growing the buffer when they do not fit.
    void setData(const void* data, size_t bytes, size_t offset = 0);
    void resize(size_t bytes);
    // Binds it to an indexed binding point of its kind.
    void bindBase(unsigned index);
    // Reads GPU contents back (storage buffers written by shaders); false without a context.
    bool read(void* out, size_t bytes, size_t offset = 0);
    unsigned id();
    // Copies bytes into another buffer on the GPU (on the CPU copies without a context; the
    // CPU copy of dst is not updated when the GPU does it).
    void copyTo(GpuBuffer& dst, size_t srcOffset, size_t dstOffset, size_t bytes);
    // Sets bytes to zero, CPU and GPU.
    void zero(size_t offset, size_t bytes);

private:
    Kind m_kind;
    std::string m_name;
    std::vector<uint8_t> m_data;
    size_t m_dirtyBegin = 0, m_dirtyEnd = 0;
    size_t m_gpuSize = 0;
    uint64_t m_gen = 0;
    unsigned m_id = 0;
};

} // namespace eng
