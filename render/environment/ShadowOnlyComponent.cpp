/*
 * Aligns the listed objects with the main light's yaw once, when the component is enabled; a light
 * that turns later is not followed. Without IsObjRotateYWithLight nothing happens at all, and
 * "_Scale" is not written either.
 */
#include "render/environment/ShadowOnlyComponent.h"

#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <nlohmann/json.hpp>

namespace ShadowOnlyOptimize {

ENG_REGISTER_COMPONENT(ShadowOnlyComponent, "ShadowOnlyComponent");

namespace {
constexpr int kDefaultLayer = 0;

// Picks the strongest directional light that reaches layer 0, or null. The comparison is strict,
// so among equals the first wins: intensities 1, 1.5 and 1.5 give the second light.
eng::Light* mainLight() {
    eng::Light* best = nullptr;
    for (eng::Light* l : eng::Light::active()) {
        if (l->type != eng::Light::Type::Directional || !(l->cullingMask & eng::Camera::layerBit(kDefaultLayer))) continue;
        if (!best || l->intensity > best->intensity) best = l;
    }
    return best;
}
} // namespace

void ShadowOnlyComponent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("IsObjRotateYWithLight", IsObjRotateYWithLight);
    if (const nlohmann::json* list = f.find("objList"); list && list->is_array()) {
        objList.clear();
        for (auto& e : *list) objList.emplace_back(ctx.object(e));
    }
}

void ShadowOnlyComponent::onEnable() {
    if (!IsObjRotateYWithLight) return;
    eng::Light* light = mainLight();
    if (!light) {
        eng::logWarning("没有主光源，请检查！！");
        return;
    }
    const float yaw = light->transform().eulerAngles().y;
    const glm::vec3 s = transform().localScale();
    for (auto& ref : objList) {
        eng::Object* o = ref.get();
        if (!o) continue;
        glm::vec3 e = o->transform().eulerAngles();
        o->transform().setEulerAngles({e.x, yaw, e.z});
        // The world yaw is turned into a local one, then local pitch and roll are cleared so the
        // object lies level with its parent. For an untilted object under a parent turned by 30, a
        // light yaw of 90 ends as local (0, 60, 0).
        glm::vec3 le = o->transform().localEulerAngles();
        o->transform().setLocalEulerAngles({0.f, le.y, 0.f});
        if (auto* r = o->getComponent<eng::MeshRenderer>(); r && r->sharedMaterial())
            r->sharedMaterial()->setVector("_Scale", glm::vec4(s, 1.f));
    }
}

} // namespace ShadowOnlyOptimize
