#pragma once
#include "engine/anim/Curve.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>

namespace eng {
class Light;
class Material;
} // namespace eng

// The focus light: stays heighOffset above its target (the player, set by the combat world)
// and shines only while the scene's first sun on the avatar layer is dim (intensity 0.8 or
// less). Template fields: "heighOffset", "m_light" (a part with a light).
class AutoForcusLight : public eng::Component {
public:
    // The one created last.
    static AutoForcusLight* Instance() { return s_instance.get(); }

    float heighOffset = 1.f;
    eng::Ref<eng::Light> m_light;
    eng::Ref<eng::Object> target;

    void Refresh(eng::Object* trans) { target = trans; }
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void awake() override { s_instance = this; }
    void update() override;

private:
    static inline eng::Ref<AutoForcusLight> s_instance;
};

// Plays a point light's intensity and range along two curves over totalTime seconds, once or
// looping. Template fields: "intensityCurve", "rangeCurve" (curves), "totalTime", "ifLoop".
class PointLightController : public eng::Component {
public:
    eng::AnimationCurve intensityCurve = eng::AnimationCurve::Constant(0.f, 1.f, 1.f);
    eng::AnimationCurve rangeCurve = eng::AnimationCurve::Constant(0.f, 1.f, 1.f);
    float totalTime = 1.f;
    float ctime = 0.f;
    bool ifLoop = false;
    float runtime = 0.f;
    eng::Ref<eng::Light> m_light;

    void SetLightInfo();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;
};

// Feeds a panel material a fake light ("panelLightPos", "panelLightColor") and the panel's
// inverse transform ("worldToPanel"). Template fields: "fakeLightSourcesTrans" (a part),
// "lightRange", "lightIntensity", "lightColor", "targetMat" (a material name), "boundsSize".
class PanelLightObject : public eng::Component {
public:
    eng::Ref<eng::Object> fakeLightSourcesTrans;
    float lightRange = 10.f;
    float lightIntensity = 1.f;
    glm::vec4 lightColor{1.f};
    std::shared_ptr<eng::Material> targetMat;
    float boundsSize = 0.f;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};
