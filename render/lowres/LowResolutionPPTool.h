#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/gfx/Texture.h"

#include <glm/glm.hpp>
#include <memory>

namespace eng {
class ComputeShader;
class GpuBuffer;
class Material;
class RenderTarget;
} // namespace eng

// What a target is made with: the camera's size until the tool divides it.
struct LowResolutionDescriptor {
    int width = 0;
    int height = 0;
    int volumeDepth = 0;  // 0: never filled
    int msaaSamples = 1;
    eng::TextureFormat colorFormat = eng::TextureFormat::RGBA8;
    int depthBufferBits = 24;
};

// The low-resolution layer's target, its per-pixel buffer and the scan that fills it. One per
// process.
class LowResolutionPPTool : public Utility::SingleClass<LowResolutionPPTool> {
public:
    // One record of "pixelArray".
    struct PixelInfo {
        glm::vec4 MainColor{0.f};
    };

    static LowResolutionPPTool& Instance() { return instance(); }

    LowResolutionDescriptor descriptor;
    glm::vec2 m_rtWH{0.f};
    int m_length = 0;
    int mFrameCount = 3;
    int lastChangeFrame = 0;
    std::shared_ptr<eng::GpuBuffer> m_cb;
    std::shared_ptr<eng::ComputeShader> m_cs;
    int kernelIndex = -1;
    // Objects the draw pass drew into the target this frame.
    int lastDrawn = 0;

    eng::RenderTarget* m_currentRT() const { return m_lowRT.get(); }
    bool RTNull() const { return !m_lowRT; }

    // Counts the request; every (mFrameCount + 1)-th runs the scan first.
    eng::RenderTarget* GetRT();
    // (Re)makes the target from the descriptor divided by the factor; nothing before the
    // descriptor is filled.
    void SetTemporaryRT(float downSampleFactor, int lengthRT);
    void ClearRT();
    void SetMaterialInfo(eng::Material& material);
    // Scans the target into m_cb now (not in a camera's frame).
    void BlendAllRT();

    ~LowResolutionPPTool();

private:
    std::unique_ptr<eng::RenderTarget> m_lowRT;
};
