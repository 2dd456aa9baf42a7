/*
 * Seeds instances along a shape mesh, moves them with a compute kernel and draws them all in one
 * indirect call. onEnable does the setup: it lowers the population to the shape's vertex count,
 * writes the draw arguments and fills two GPU buffers with the same seed. lateUpdate then binds
 * those buffers again, sends the frame's values, runs the kernel and draws. The material and the
 * kernel share the buffer named "_Properties", so no instance is read back here. onDisable drops
 * the buffers, and a missing argsBuffer is what keeps lateUpdate idle.
 */
#include "render/gpufx/BodyEffect.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/gfx/ComputeShader.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "render/gpufx/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

ENG_REGISTER_COMPONENT(BodyEffect, "BodyEffect");

std::vector<BodyEffect::MeshProperties> BodyEffect::Seed(const eng::Mesh& shape, int population, float scaleX,
                                                         const std::function<float()>& random01) {
    const auto& verts = shape.vertices();
    const int V = static_cast<int>(verts.size());
    const int n = std::max(0, population);
    std::vector<MeshProperties> out(static_cast<size_t>(n));
    if (n == 0 || V == 0) return out;
    // Spreads the instances evenly over the vertex list. With 5 vertices and 4 instances the step
    // is 1.25 and a runs 0, 1.25, 2.5, 3.75; at 1.25, b is 1 and d is 0.25, so the position is a
    // quarter of vertex 1 and three quarters of vertex 2.
    const float step = static_cast<float>(V) / static_cast<float>(n);
    float a = 0.f;
    for (int i = 0; i < n; ++i, a += step) {
        const int b = static_cast<int>(std::floor(a));
        // The blend reads vertex b + 1, so b may go no higher than V - 2.
        if (b >= V - 1) break;  // the rest stay zero
        const float d = a - static_cast<float>(b);
        // d weighs the lower vertex, as the effect was tuned with.
        glm::vec3 p = d * verts[static_cast<size_t>(b)].position + (1.f - d) * verts[static_cast<size_t>(b) + 1].position;
        const glm::vec2 uv = d * verts[static_cast<size_t>(b)].uv + (1.f - d) * verts[static_cast<size_t>(b) + 1].uv;
        p *= scaleX;
        MeshProperties& m = out[static_cast<size_t>(i)];
        m.mat = glm::translate(glm::mat4(1.f), p);
        const float t = random01 ? random01() : 0.f;
        m.color = glm::mix(glm::vec4(1.f, 0.f, 0.f, 1.f), glm::vec4(0.f, 0.f, 1.f, 1.f), t);
        m.uv = uv;
    }
    return out;
}

// The words are in the order of an indexed indirect draw: index count, instance count, first
// index, base vertex, first instance. Five of 4 bytes make the 20 bytes given to argsBuffer.
std::vector<uint32_t> BodyEffect::Arguments(const eng::Mesh& m, uint32_t instances) {
    return {static_cast<uint32_t>(m.indices().size()), instances, 0u, 0u, 0u};
}

void BodyEffect::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    const eng::Fields fields(f, ctx.name);
    fields.get("moveFactor", moveFactor);
    fields.get("noiseFactor", noiseFactor);
    fields.get("meshScaleFactor", meshScaleFactor);
    // One record per body on the GPU and in the seed list.
    fields.getInRange("population", population, 0, 1 << 20);
    fields.get("range", range);
    // Keeps a plain pointer to the target's transform, so the target must live as long as
    // lateUpdate uses it.
    if (auto it = f.find("targetPosition"); it != f.end())
        if (eng::Object* o = ctx.object(*it)) targetPosition = &o->transform();
    // The material is copied, so the buffer bound to it in onEnable does not go onto the loaded
    // one.
    if (auto it = f.find("material"); it != f.end() && it->is_string())
        if (auto m = eng::Material::load(it->get<std::string>())) material = std::make_shared<eng::Material>(*m);
    if (auto it = f.find("mesh"); it != f.end()) mesh = ShapeMeshFromField(*it, ctx.name, "BodyEffect.mesh");
    if (auto it = f.find("mesh_shape"); it != f.end()) mesh_shape = ShapeMeshFromField(*it, ctx.name, "BodyEffect.mesh_shape");
    if (auto it = f.find("compute"); it != f.end() && it->is_string()) compute = eng::ComputeShader::load(it->get<std::string>());
}

void BodyEffect::onEnable() {
    if (!mesh || !material) return;
    const glm::vec3 centre = transform().position();
    // A range of 9 gives a half size of 5, a cube 10 units wide around the position at enable
    // time; it does not follow the object later.
    const glm::vec3 half(0.5f * (range + 1.f));
    bounds = eng::Bounds();
    bounds.add(centre - half);
    bounds.add(centre + half);
    if (compute) m_kernel = compute->FindKernel("CSMain");
    if (mesh_shape) population = std::min(population, static_cast<int>(mesh_shape->vertices().size()));
    population = std::max(population, 0);

    argsBuffer.reset();
    argsBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, 20, "argsBuffer");
    const auto args = Arguments(*mesh, static_cast<uint32_t>(population));
    argsBuffer->setData(args.data(), args.size() * sizeof(uint32_t));

    // Shared by all BodyEffect components and started from a fixed number, so the colours depend
    // on the order in which components are enabled.
    static eng::Random random(20261219u);
    std::vector<MeshProperties> seed;
    if (mesh_shape) seed = Seed(*mesh_shape, population, transform().localScale().x, [] { return random.value(); });
    else seed.resize(static_cast<size_t>(population));
    // Room for one record at least, so a population of 0 still creates buffers of 88 bytes.
    const size_t bytes = std::max<size_t>(1, seed.size()) * MeshProperties::Size();
    meshPropertiesBuffer.reset();
    meshOldPropertiesBuffer.reset();
    meshPropertiesBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, bytes, "_Properties");
    meshOldPropertiesBuffer = std::make_shared<eng::GpuBuffer>(eng::GpuBuffer::Kind::Storage, bytes, "_OldProperties");
    if (!seed.empty()) {
        meshPropertiesBuffer->setData(seed.data(), seed.size() * MeshProperties::Size());
        meshOldPropertiesBuffer->setData(seed.data(), seed.size() * MeshProperties::Size());
    }
    if (compute) {
        compute->SetBuffer(m_kernel, "_Properties", meshPropertiesBuffer);
        compute->SetBuffer(m_kernel, "_OldProperties", meshOldPropertiesBuffer);
        compute->SetMatrix("localToWorld", transform().localToWorld());
    }
    material->setBuffer("_Properties", meshPropertiesBuffer);
}

void BodyEffect::lateUpdate() {
    if (!mesh_shape || !material || !mesh || !argsBuffer) return;
    if (!targetPosition) {
        // Logged once per component, since m_warned is not reset on disable.
        if (!m_warned) eng::logError("BodyEffect on {}: targetPosition is missing", object()->name());
        m_warned = true;
        return;
    }
    population = std::max(0, std::min(population, static_cast<int>(mesh_shape->vertices().size())));
    if (compute) {
        // The shader keeps its values per name: this effect's buffers go back in before each run.
        compute->SetBuffer(m_kernel, "_Properties", meshPropertiesBuffer);
        compute->SetBuffer(m_kernel, "_OldProperties", meshOldPropertiesBuffer);
        compute->SetMatrix("localToWorld", transform().localToWorld());
        compute->SetVector("_PusherPosition", glm::vec4(targetPosition->position(), 0.f));
        compute->SetFloat("moveFactor", moveFactor);
        compute->SetFloat("noiseFactor", noiseFactor);
        compute->SetFloat("meshScaleFactor", meshScaleFactor);
        // The factors are per frame at 60 frames a second; the kernel scales them by this
        // frame's time (a long hitch counts as a tenth of a second).
        compute->SetFloat("frameScale", std::min(eng::Time::deltaTime(), 0.1f) * 60.f);
        compute->SetInt("population", population);
        // Rounds up to groups of 64: 100 instances need 2 groups, 0 need none.
        compute->Dispatch(m_kernel, (population + 63) / 64, 1, 1);
    }
    eng::Graphics::DrawMeshInstancedIndirect(mesh, material, bounds, argsBuffer, 0, nullptr, object()->layer());
}

void BodyEffect::onDisable() {
    meshPropertiesBuffer.reset();
    meshOldPropertiesBuffer.reset();
    argsBuffer.reset();
}

BodyEffect::~BodyEffect() = default;
