/*
 * Runs a fixed number of particles wholly on the GPU. onEnable creates the argument and particle
 * buffers, sends the box and speed, and runs the setup kernel once; lateUpdate sends the same
 * values again, runs the per-frame kernel and draws with the material, which has the particle
 * buffer bound. Without a material the simulation still runs and nothing is drawn. The buffers
 * keep the size they got in onEnable, so a changed maxParticalCount needs a disable and an enable
 * to take full effect.
 */
#include "render/gpufx/GPU_ParticalSystem.h"

#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/gpufx/BodyEffect.h"
#include "render/gpufx/ShapeMesh.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(GPU_ParticalSystem, "GPU_ParticalSystem");

eng::Bounds GPU_ParticalSystem::bounds() const {
    eng::Bounds b;
    b.add(boundsCenter - boundsSize * 0.5f);
    b.add(boundsCenter + boundsSize * 0.5f);
    return b;
}

void GPU_ParticalSystem::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    const eng::Fields fields(f, ctx.name);
    // One record per particle on the GPU.
    fields.getInRange("maxParticalCount", maxParticalCount, 0, 1 << 20);
    fields.get("ParticalSpeed", ParticalSpeed);
    // A value that is not an object leaves the default box of size 1 around the origin.
    if (auto it = f.find("bounds"); it != f.end() && it->is_object()) {
        const eng::Fields b(*it, ctx.name);
        b.get("center", boundsCenter);
        b.get("size", boundsSize);
    }
    if (auto it = f.find("m_cs"); it != f.end() && it->is_string()) m_cs = eng::ComputeShader::load(it->get<std::string>());
    if (auto it = f.find("mesh"); it != f.end()) mesh = ShapeMeshFromField(*it, ctx.name, "GPU_ParticalSystem.mesh");
    if (auto it = f.find("material"); it != f.end() && it->is_string())
        if (auto m = eng::Material::load(it->get<std::string>())) material = std::make_shared<eng::Material>(*m);
}

void GPU_ParticalSystem::onEnable() {
    if (!m_cs || !mesh) return;
    kernelIndex = m_cs->FindKernel("CSMain");
    kernelIniteIndex = m_cs->FindKernel("CSMainInite");
    const int count = std::max(0, maxParticalCount);
    argsBuffer.reset();
    argsBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 20, "argsBuffer");
    const auto args = BodyEffect::Arguments(*mesh, static_cast<uint32_t>(count));
    argsBuffer->setData(args.data(), args.size() * sizeof(uint32_t));
    particalBuffer.reset();
    // At least one record of 48 bytes, so a count of 0 still gives a buffer.
    particalBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage,
                                                      static_cast<size_t>(std::max(1, count)) * ParticalInfo::Size(),
                                                      "particalBuffer");
    m_cs->SetBuffer(kernelIndex, "argsBuffer", argsBuffer);
    m_cs->SetBuffer(kernelIniteIndex, "argsBuffer", argsBuffer);
    m_cs->SetBuffer(kernelIndex, "particalBuffer", particalBuffer);
    m_cs->SetInt("maxParticalCount", count);
    const eng::Bounds b = bounds();
    // The third component carries the speed, so the box's upper z limit is not sent. For a centre
    // of 0 and a size of 2 the limits are 2 and -2, while the bounds() used for drawing span -1 to
    // 1.
    m_cs->SetVector("maxPointWS", glm::vec4(b.center().x + boundsSize.x, b.center().y + boundsSize.y, ParticalSpeed, 0.f));
    m_cs->SetVector("minPointWS", glm::vec4(b.center() - boundsSize, 0.f));
    // The box, count and buffers must be set before this run. The default 8888 particles give
    // (8888 + 63) / 64 = 139 groups, room for 8896.
    m_cs->Dispatch(kernelIniteIndex, GroupCount(count), 1, 1);
    if (material) material->setBuffer("particalBuffer", particalBuffer);
}

void GPU_ParticalSystem::lateUpdate() {
    // argsBuffer is null when onEnable returned early and after onDisable.
    if (!m_cs || !mesh || !argsBuffer) return;
    const int count = std::max(0, maxParticalCount);
    const eng::Bounds b = bounds();
    // The whole size either side of the centre, not half of it.
    m_cs->SetVector("maxPointWS", glm::vec4(b.center().x + boundsSize.x, b.center().y + boundsSize.y, ParticalSpeed, 0.f));
    m_cs->SetVector("minPointWS", glm::vec4(b.center() - boundsSize, 0.f));
    m_cs->SetInt("maxParticalCount", count);
    // Bound again because the shader keeps its values per name, and another component using it may
    // have set its own.
    m_cs->SetBuffer(kernelIndex, "argsBuffer", argsBuffer);
    m_cs->SetBuffer(kernelIndex, "particalBuffer", particalBuffer);
    m_cs->Dispatch(kernelIndex, GroupCount(count), 1, 1);
    if (material) eng::Graphics::DrawMeshInstancedIndirect(mesh, material, b, argsBuffer, 0, nullptr, object()->layer());
}

// The argument buffer is released here too, so enabling again does not leak the old one.
void GPU_ParticalSystem::onDisable() {
    argsBuffer.reset();
    particalBuffer.reset();
}

GPU_ParticalSystem::~GPU_ParticalSystem() = default;
