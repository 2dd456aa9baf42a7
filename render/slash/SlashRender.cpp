#include "render/slash/SlashRender.h"

#include "behaviour/clip/SlashLight.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resource/ConfigAsset.h"

ENG_REGISTER_COMPONENT(SlashRender, "SlashRender");

namespace {
// The particle clip's slash light.
class SlashRenderLight final : public SlashLight {
public:
    void AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans) override {
        SlashRender::AddSlash(targetGo, slashTrans);
    }
};
SlashRenderLight s_slashLight;
} // namespace

INSTALL_SERVICE(SlashLight, [] { return static_cast<SlashLight*>(&s_slashLight); })

namespace {
constexpr const char* kTemplate = "Effect/SlashRender";
constexpr const char* kName = "SlashRender";

SlashRender* findOrMake(eng::Object* target) {
    for (size_t i = 0; i < target->childCount(); ++i)
        if (auto* slash = target->child(i)->getComponent<SlashRender>()) return slash;
    eng::Object* go = eng::Templates::instantiate(kTemplate, target, false);
    // Without its look the mark is an empty object: the slash still works, it shows nothing.
    if (!go) go = eng::Object::create(kName, target);
    go->setName(kName);
    auto* slash = go->getComponent<SlashRender>();
    if (!slash) slash = go->addComponent<SlashRender>();
    return slash;
}
} // namespace

void SlashRender::AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans) {
    if (!targetGo) return;
    SlashRender* slash = findOrMake(targetGo);
    eng::Object* go = slash->object();
    glm::vec3 centre(0.f);
    if (auto* capsule = targetGo->getComponent<eng::CapsuleCollider>()) centre = capsule->center();
    // Off and on again: a mark still showing plays from its start.
    go->setActive(false);
    go->transform().setPosition(targetGo->transform().position() + centre);
    go->transform().setRotation(slashTrans.rotation());
    slash->setEnabled(true);
    go->setActive(true);
}

void SlashRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("showTime", showTime);
}

void SlashRender::onEnable() { m_age = 0.f; }

void SlashRender::update() {
    m_age += eng::Time::deltaTime();
    if (m_age >= showTime) object()->setActive(false);
}
