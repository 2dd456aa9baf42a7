/*
 * Renders a box-shaped area from above into a texture that stays available in runtimeAreaBuffer.
 * BuildAreaBuffer runs two steps whose order matters: SetupRenderer prepares the camera and
 * registers the renderer configuration, then RenderToAreaBuffer draws, copies the result and
 * unregisters the configuration. The camera is kept between captures, while the render target
 * lives for one capture.
 */
#include "render/topdown/GPU_ClusterUnitDriver.h"

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/RendererAsset.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(GPU_ClusterUnitDriver, "GPU_ClusterUnitDriver");

void GPU_ClusterUnitDriver::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* b = f.find("mbounds"); b && b->is_object()) {
        eng::Fields bf(*b, ctx.name);
        bf.get("center", mbounds.center);
        bf.get("size", mbounds.size);
    }
    if (const nlohmann::json* m = f.find("renderLayer")) {
        // Read as 64 bits so that a full unsigned mask such as 4294967295 fits; -1 also converts
        // to the mask with all 32 bits set.
        if (m->is_number_integer()) renderLayer = static_cast<uint32_t>(m->get<int64_t>());
        else if (m->is_array()) {
            // A list replaces the default of all layers, so the mask starts from 0. The list [0,
            // 3] combines the bits of layers 0 and 3, entries that are not integers are skipped,
            // and an empty list selects no layer.
            renderLayer = 0;
            for (const auto& l : *m)
                if (l.is_number_integer()) renderLayer |= eng::Camera::layerBit(l.get<int>());
        }
    }
    f.get("resolution", resolution);
    // The value is used for both sides of the render target, so memory grows with its square: 8192
    // already means 256 MiB for the RGBA8 colour alone.
    if (resolution < 1 || resolution > 8192) {
        f.reject("resolution", "outside 1 to 8192; 1024 is used");
        resolution = 1024;
    }
    std::string data;
    if (f.get("topDownRenderData", data) && !data.empty()) {
        topDownRenderData = eng::Resources::load<eng::RendererAsset>(data);
        if (!topDownRenderData) f.reject("topDownRenderData", "no such renderer asset");
    }
    std::string mat;
    if (f.get("mat_renderArea", mat) && !mat.empty()) mat_renderArea = eng::Material::load(mat);
}

glm::vec3 GPU_ClusterUnitDriver::GetWorldPos(const glm::vec3& local) const { return transform().transformPoint(local); }

void GPU_ClusterUnitDriver::BuildAreaBuffer() {
    SetupRenderer();
    RenderToAreaBuffer();
}

void GPU_ClusterUnitDriver::SetupRenderer() {
    // Created on the first capture and reused afterwards; if the camera has been destroyed in
    // between, a new one is made.
    if (!topDownCamera.get()) {
        eng::Object* o = eng::Object::create("TopDownCamera");
        topDownCamera = o->addComponent<eng::Camera>();
        topDownCamera->isMain = false;
        o->setActive(false);  // renders only when asked
    }
    eng::Camera* cam = topDownCamera.get();
    cam->orthographic = true;
    // The target is square, so half of the longer horizontal side is used and the shorter side
    // gets a margin. A box of size (40, 10, 20) gives 20, a view of 40 by 40.
    cam->orthographicSize = std::max(mbounds.size.x, mbounds.size.z) * 0.5f;
    // The padding matches the one in the camera's height, which puts the far plane on the bottom
    // of the box. With centre height 0 and box height 10 the camera is at 6, and a far distance of
    // 11 reaches -5.
    cam->farClip = mbounds.size.y + CLIP_PADDING;
    cam->clearFlags = eng::Camera::Clear::Color;
    // Texels where nothing is drawn keep 0 in all four channels, alpha included.
    cam->clearColor = glm::vec4(0.f);
    cam->cullingMask = renderLayer;

    const glm::vec3 c = GetWorldPos(mbounds.center);
    cam->transform().setPosition({c.x, c.y + mbounds.extents().y + CLIP_PADDING, c.z});
    // A pitch of 90 degrees points the camera straight down.
    cam->transform().setLocalEulerAngles({90.f, 0.f, 0.f});

    const float h = c.y - cam->nearClip;
    eng::logInfo("SetupRenderer-->areaMaxHeigh:{}", h);
    if (mat_renderArea) mat_renderArea->setFloat("areaMaxHeigh", h);

    cam->renderShadows = false;
    cam->renderPostProcessing = false;

    eng::Renderer* r = eng::Renderer::instance();
    if (!r) {
        eng::logError("GPU_ClusterUnitDriver: no render pipeline is active");
        return;
    }
    if (r->rendererDataIndex(topDownRenderData.get()) >= 0) return;
    AddRendererToPipeline(topDownRenderData);
    // The index exists only once the configuration has been added, so it is asked for after that
    // call. If it is still not found, the negative result becomes 0, the first renderer in the
    // list.
    cam->rendererIndex = std::max(0, r->rendererDataIndex(topDownRenderData.get()));
}

void GPU_ClusterUnitDriver::RenderToAreaBuffer() {
    eng::Camera* cam = topDownCamera.get();
    eng::Renderer* r = eng::Renderer::instance();
    // Without a camera or pipeline the earlier texture is kept, but the removal below still runs.
    if (cam && r) {
        // A depth buffer too, so the nearest surface from above is the one kept.
        auto rt = std::make_shared<eng::RenderTarget>(resolution, resolution, eng::TextureFormat::RGBA8,
                                                      eng::TextureFormat::Depth24, "TopDownArea");
        cam->targetTexture = rt;
        r->renderCamera(*cam, rt.get());
        eng::Image img = rt->read();
        // The pixels are copied into a texture of their own, so the result outlives the temporary
        // target. An empty read leaves the previous capture in place.
        if (!img.empty()) runtimeAreaBuffer = eng::Texture::fromImage(img, cam->object()->name() + "_RT");
        // Drops the camera's share of the target, which would otherwise hold its memory until the
        // next capture.
        cam->targetTexture.reset();
    }
    // Undoes the addition made in SetupRenderer, so the pipeline's list does not keep the capture
    // configuration.
    RemoveRendererFromPipeline(topDownRenderData);
}

void GPU_ClusterUnitDriver::AddRendererToPipeline(const std::shared_ptr<const eng::RendererAsset>& data) {
    if (!data) return;
    if (eng::Renderer* r = eng::Renderer::instance()) r->addRendererData(data);
}

void GPU_ClusterUnitDriver::RemoveRendererFromPipeline(const std::shared_ptr<const eng::RendererAsset>& data) {
    if (!data) return;
    if (eng::Renderer* r = eng::Renderer::instance()) r->removeRendererData(data.get());
}

// Subtracting the corner and multiplying by the third value turns a world x into 0 to 1 across an
// unscaled, unturned box. For a centred box of size 20 on an object at x 100, the corner is 90 and
// the factor 0.05, so x 95 gives 0.25. The box's x size must not be 0.
glm::vec4 GPU_ClusterUnitDriver::BoundsToUV(const Box& box, const eng::Transform& transform) {
    const glm::vec3 lo = transform.transformPoint(box.min());
    return {lo.x, lo.z, 1.f / box.size.x, 0.f};
}
