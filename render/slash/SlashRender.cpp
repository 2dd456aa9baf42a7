/*
 * Shows a temporary light along the plane of a blow by driving shader values on the struck
 * character's materials. A call through the SlashLight service places and enables the component;
 * onEnable gathers the materials, turns the keyword on and starts the timed task. While the light
 * is on, update supplies the plane's matrix and the task lowers the strength. The task ends by
 * disabling the component, and onDisable then turns the keyword off and drops the material list
 * they share.
 */
#include "render/slash/SlashRender.h"

#include "behaviour/clip/SlashLight.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/task/Task.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(SlashRender, "SlashRender");

namespace {
// The particle clip's slash light.
class SlashRenderLight final : public SlashLight {
public:
    // The class name in the call is needed: an unqualified AddSlash would find this override and
    // recurse.
    void AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans) override {
        SlashRender::AddSlash(targetGo, slashTrans);
    }
};
SlashRenderLight s_slashLight;

constexpr const char* kName = "SlashRender";
constexpr const char* kSlashRenderKeyword = "SLASH_LIGHT";
constexpr double kStep = 0.02;

// Takes a Ref because the component can be destroyed during a wait, so the pointer is fetched
// again after each one. The strength at the start is kept as the peak of the fade.
eng::Task holdAndFade(eng::Ref<SlashRender> self) {
    SlashRender* s = self.get();
    if (!s) co_return;
    const float full = s->slashColorPow;
    {
        auto wait = eng::realSeconds(s->fixedShowTime);
        co_await wait;
    }
    if (!(s = self.get())) co_return;
    // Down to 0 over fadeShowTime of real time, held a step at 0.
    for (eng::Elapsed t(eng::Elapsed::Real);;) {
        // The strength follows elapsed time and not a count of steps, so a late step does not
        // lengthen the fade. With a peak of 100 and fadeShowTime 0.2, 0.05 s gives f 0.25 and
        // strength 75.
        const float f = t.fraction(s->fadeShowTime);
        for (auto& w : s->matList)
            if (auto m = w.lock()) m->setFloat("slashColorPow", full * (1.f - f));
        auto wait = eng::realSeconds(kStep);
        co_await wait;
        if (!(s = self.get())) co_return;
        if (f >= 1.f) break;
    }
    s->setEnabled(false);
}
} // namespace

INSTALL_SERVICE(SlashLight, [] { return static_cast<SlashLight*>(&s_slashLight); })

void SlashRender::AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans) {
    if (!targetGo) return;
    SlashRender* slash = targetGo->getComponentInChildren<SlashRender>(false);
    if (!slash) {
        eng::Object* go = eng::Object::create(kName, targetGo);
        slash = go->addComponent<SlashRender>();
    }
    // Without a capsule the plane passes through the target's own position. With the target at (3,
    // 0, 2) and a capsule centre of (0, 1, 0) it passes through (3, 1, 2).
    glm::vec3 centre(0.f);
    if (auto* capsule = targetGo->getComponent<eng::CapsuleCollider>()) centre = capsule->center();
    eng::Transform& t = slash->transform();
    t.setPosition(targetGo->transform().position() + centre);
    t.setRotation(slashTrans.rotation());
    // A light that disabled itself after an earlier fade runs onEnable again here, which gathers
    // the materials anew and restarts the hold.
    slash->setEnabled(true);
}

glm::mat4 SlashRender::BuildMatrix(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
                                   const glm::vec3& position) {
    return glm::mat4(glm::vec4(right, 0.f), glm::vec4(up, 0.f), glm::vec4(forward, 0.f), glm::vec4(position, 1.f));
}

void SlashRender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.getColor("slashColor", slashColor);
    f.get("slashSmooth", slashSmooth);
    f.get("slashColorPow", slashColorPow);
    f.get("fixedShowTime", fixedShowTime);
    f.get("fadeShowTime", fadeShowTime);
}

void SlashRender::onEnable() {
    matList.clear();
    // The light sits on a child object, so the search begins at its parent to reach the
    // character's renderers. With no parent the list stays empty and update has nothing to do.
    if (eng::Object* parent = object()->parent()) {
        for (eng::MeshRenderer* r : parent->getComponentsInChildren<eng::MeshRenderer>(false)) {
            if (!r->material()) continue;
            const std::shared_ptr<eng::Material>& m = r->sharedMaterial();
            // Renderers may share a material; it is listed once so that it is not written several
            // times per frame.
            if (std::none_of(matList.begin(), matList.end(), [&](auto& w) { return w.lock() == m; })) matList.push_back(m);
        }
    }
    for (auto& w : matList) {
        auto m = w.lock();
        if (!m) continue;
        m->enableKeyword(kSlashRenderKeyword);
        m->setColor("slashColor", slashColor);
        m->setFloat("slashSmooth", slashSmooth);
        // Needed on every enabling, since the previous fade left this value at 0.
        m->setFloat("slashColorPow", slashColorPow);
    }
    // An older task still running would go on dimming the materials and disable the light before
    // the new hold ended.
    if (fadeCoro) tasks().stop(fadeCoro);
    fadeCoro = tasks().start(holdAndFade(this));
}

void SlashRender::onDisable() {
    for (auto& w : matList)
        if (auto m = w.lock()) m->disableKeyword(kSlashRenderKeyword);
    matList.clear();
}

void SlashRender::update() {
    if (matList.empty()) return;
    const eng::Transform& t = transform();
    // The inverse takes world points into the plane's own frame. For an unturned light at (3, 1,
    // 2), the world point (3, 2, 2) becomes (0, 1, 0). It is rebuilt each frame because the light
    // moves with its parent.
    const glm::mat4 inv = glm::inverse(BuildMatrix(t.right(), t.up(), t.forward(), t.position()));
    for (auto& w : matList)
        if (auto m = w.lock()) m->setMatrix("SlashPlaneMatrix", inv);
}
