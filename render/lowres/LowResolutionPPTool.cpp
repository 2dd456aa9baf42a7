/*
 * Keeps the reduced-size target, counts requests for it and now and then runs a compute scan that
 * reads it and is given a per-pixel buffer. SetTemporaryRT must have made the target and a scan
 * shader must be set before a scan can run; SetMaterialInfo then passes the buffer and size to the
 * blend material.
 */
#include "render/lowres/LowResolutionPPTool.h"

#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"

#include <algorithm>
#include <cmath>

// Defined here, where RenderTarget is a complete type, as the unique_ptr needs to delete it.
LowResolutionPPTool::~LowResolutionPPTool() = default;

eng::RenderTarget* LowResolutionPPTool::GetRT() {
    lastChangeFrame += 1;
    // With mFrameCount 3, three requests only count; the fourth resets the counter and scans.
    if (lastChangeFrame > mFrameCount) {
        lastChangeFrame = 0;
        BlendAllRT();
    }
    return m_lowRT.get();
}

void LowResolutionPPTool::SetTemporaryRT(float f, int length) {
    if (descriptor.volumeDepth <= 0) return;
    // Written this way round to catch NaN as well as zero and negative factors.
    if (!(f > 0.f)) f = 1.f;
    descriptor.msaaSamples = 1;
    descriptor.colorFormat = eng::TextureFormat::R11G11B10F;
    descriptor.depthBufferBits = 32;
    // 1000 / 3 becomes 333; a result of 0 is raised to 1.
    descriptor.width = std::max(1, static_cast<int>(std::floor(static_cast<float>(descriptor.width) / f)));
    descriptor.height = std::max(1, static_cast<int>(std::floor(static_cast<float>(descriptor.height) / f)));
    m_rtWH = glm::vec2(static_cast<float>(descriptor.width), static_cast<float>(descriptor.height));
    m_length = length;
    // Pointers handed out earlier end here, so callers must ask again.
    m_lowRT.reset();
    m_lowRT = std::make_unique<eng::RenderTarget>(descriptor.width, descriptor.height, eng::TextureFormat::R11G11B10F,
                                                  eng::TextureFormat::Depth32F, "m_lowRT");
}

void LowResolutionPPTool::ClearRT() { m_lowRT.reset(); }

void LowResolutionPPTool::SetMaterialInfo(eng::Material& material) {
    material.setBuffer("pixelArray", m_cb);
    material.setFloat("inputWidth", m_rtWH.x);
    material.setFloat("inputHeight", m_rtWH.y);
}

void LowResolutionPPTool::BlendAllRT() {
    if (!m_cs || !m_lowRT) return;  // no scan shader handed over yet
    kernelIndex = m_cs->FindKernel("CSTestMain");
    const int w = m_lowRT->width();
    const int h = m_lowRT->height();
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The buffer is remade only when the pixel count changes.
    if (!m_cb || m_cb->size() != count * sizeof(PixelInfo))
        m_cb = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, count * sizeof(PixelInfo), "pixelArray");
    m_cs->SetBuffer(kernelIndex, "pixelArray", m_cb);
    m_cs->SetInt("lifeTime", m_length);
    m_cs->SetTexture(kernelIndex, "tokenTexture", m_lowRT->colorTexture());
    m_cs->SetInt("inputWidth", w);
    // Edge pixels beyond a multiple of 8 are left out.
    m_cs->Dispatch(kernelIndex, w / 8, h / 8, 1);
}

