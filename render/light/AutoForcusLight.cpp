/*
 * Three components that adjust lights or a material on each update. The focus light follows a
 * target handed over by a callback registered at static initialisation and is switched by the
 * sun's brightness. The point light controller turns elapsed time into a position from 0 to 1 on
 * two curves. The panel object writes a light position, a colour and a matrix into its material.
 */
#include "render/light/AutoForcusLight.h"

#include "combat/battle/PlayerFollowers.h"
#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/Material.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(AutoForcusLight, "AutoForcusLight");
ENG_REGISTER_COMPONENT(PointLightController, "PointLightController");
ENG_REGISTER_COMPONENT(PanelLightObject, "PanelLightObject");

namespace {
// The rebuilt player becomes the focus light's target.
[[maybe_unused]] const bool kFollows = (PlayerFollowers::Add([](eng::Object* target) {
                                            // The light is looked up on each call because
                                            // registration runs before a light need exist; with
                                            // none, this target is not kept.
                                            if (AutoForcusLight* light = AutoForcusLight::Instance()) light->target = target;
                                        }),
                                        true);
constexpr int kAvatarLayer = 8;
constexpr float kDimSun = 0.8f;
} // namespace

void AutoForcusLight::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("heighOffset", heighOffset);
    if (fields.contains("m_light")) m_light = ctx.component<eng::Light>(fields["m_light"]);
}

void AutoForcusLight::update() {
    eng::Object* t = target.get();
    // Without a target or a main camera both the position and the on/off state stay as they were.
    if (!t || !eng::Camera::main()) return;
    eng::Light* sun = nullptr;
    for (eng::Light* l : eng::Light::active())
        if (l->type == eng::Light::Type::Directional && (l->cullingMask & eng::Camera::layerBit(kAvatarLayer))) {
            sun = l;
            break;
        }
    // With no matching sun the light keeps its state. Intensity 0.8 still leaves it on, 0.9 turns
    // it off.
    if (sun)
        if (eng::Light* light = m_light.get()) light->setEnabled(!(sun->intensity > kDimSun));
    transform().setPosition(t->transform().position() + glm::vec3(0.f, heighOffset, 0.f));
}

void PointLightController::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (const nlohmann::json* c = f.find("intensityCurve"); c && !intensityCurve.read(*c))
        f.reject("intensityCurve", "not a list of keys");
    if (const nlohmann::json* c = f.find("rangeCurve"); c && !rangeCurve.read(*c)) f.reject("rangeCurve", "not a list of keys");
    f.get("totalTime", totalTime);
    f.get("ifLoop", ifLoop);
}

void PointLightController::onEnable() {
    ctime = 0.f;
    runtime = 0.f;
    m_light = object()->getComponent<eng::Light>();
}

void PointLightController::update() {
    runtime = std::min(runtime + eng::Time::deltaTime(), totalTime);
    // The clamp above drops any overshoot: with totalTime 2, 1.99 + 0.03 becomes 2 and a loop
    // restarts at 0. Without ifLoop the time stays at 2 and holds the curves' end.
    if (runtime >= totalTime && ifLoop) runtime = 0.f;
    // A totalTime of zero cannot be divided by, so the curves are read at 1.
    ctime = totalTime > 0.f ? runtime / totalTime : 1.f;
    SetLightInfo();
}

void PointLightController::SetLightInfo() {
    eng::Light* l = m_light.get();
    if (!l) return;
    l->intensity = intensityCurve.Evaluate(ctime);
    l->range = rangeCurve.Evaluate(ctime);
}

void PanelLightObject::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    if (fields.contains("fakeLightSourcesTrans")) fakeLightSourcesTrans = ctx.object(fields["fakeLightSourcesTrans"]);
    f.get("lightRange", lightRange);
    f.get("lightIntensity", lightIntensity);
    f.getColor("lightColor", lightColor);
    std::string mat;
    if (f.get("targetMat", mat) && !mat.empty()) targetMat = eng::Material::load(mat);
    f.get("boundsSize", boundsSize);
}

void PanelLightObject::update() {
    if (!targetMat) return;
    // Without a source object the light sits at the world origin.
    const glm::vec3 p = fakeLightSourcesTrans ? fakeLightSourcesTrans->transform().position() : glm::vec3(0.f);
    targetMat->setVector("panelLightPos", glm::vec4(p, lightRange));
    // The intensity scales alpha as well as red, green and blue.
    targetMat->setVector("panelLightColor", lightColor * lightIntensity);
    targetMat->setMatrix("worldToPanel", glm::inverse(transform().localToWorld()));
}
