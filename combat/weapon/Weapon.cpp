/*
 * Drives a weapon's material effects and trail and supplies the segments for its hit tests.
 * ResetWeapon comes first: it binds the weapon to a handle and finds the renderer whose material
 * the melt-in and the rim flash write to; without one, both do nothing. The melt-in advances frame
 * by frame in update, while the flash runs as a task of its own. Hit tests need only the anchor
 * lists that load fills.
 */
#include "combat/weapon/Weapon.h"

#include "combat/material/GloableMaterialSettingConfig.h"
#include "combat/weapon/MeleeWeaponTrail.h"
#include "combat/weapon/WeaponHandle.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resource/ConfigAsset.h"
#include "engine/task/Task.h"

ENG_REGISTER_COMPONENT(Weapon, "Weapon");

namespace {
constexpr const char* kMelt = "_MeltThreshod";
// Each step of the rim flash waits this long in engine time.
constexpr float kFlashStep = 0.02f;

// Holds the weapon weakly: the flash outlives nothing, but a step may find the model gone.
eng::Task rimFlash(eng::Ref<Weapon> weapon, float fadeTime) {
    const auto& settings = GloableMaterialSettingConfig::config();
    const float p = settings.attckTipsColorPow;
    if (eng::Material* m = weapon ? weapon->GetWeaponMat() : nullptr) {
        m->enableKeyword("RIM_LIGHT");
        m->setColor("_RimColor", settings.HitColor);
    }
    for (eng::Elapsed t(eng::Elapsed::Scaled); !t.over(fadeTime);) {
        // The material is looked up again at each step because the model may be swapped or
        // destroyed during a wait. The factor falls linearly from p: halfway through fadeTime it
        // is p * 0.5.
        if (eng::Material* m = weapon ? weapon->GetWeaponMat() : nullptr)
            m->setFloat("_RimColorFactor", p * (1.f - t.fraction(fadeTime)));
        auto wait = eng::seconds(kFlashStep);
        co_await wait;
    }
    if (eng::Material* m = weapon ? weapon->GetWeaponMat() : nullptr) m->disableKeyword("RIM_LIGHT");
}

void readPoints(const nlohmann::json& fields, const char* key, eng::TemplateContext& ctx,
                std::vector<eng::Ref<eng::Object>>& out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (!it->is_array()) {
        eng::logWarning("template {}: {} of Weapon is not a list", ctx.name, key);
        return;
    }
    // Cleared only once the value is known to be a list, so a missing or malformed key keeps the
    // points already there. References that resolve to no object are dropped, so the result can be
    // shorter than the template's list.
    out.clear();
    for (const auto& ref : *it)
        if (eng::Object* o = ctx.object(ref)) out.emplace_back(o);
}
} // namespace

void Weapon::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    readPoints(fields, "hitPointList", ctx, hitPointList);
    readPoints(fields, "hitPointList2", ctx, hitPointList2);
    eng::Fields f(fields, ctx.name);
    f.get("fadeSpeed", fadeSpeed);
}

glm::vec3 Weapon::ModelScale() const { return transform().localScale(); }

void Weapon::ModelScale(const glm::vec3& scale) { transform().setLocalScale(scale); }

void Weapon::ResetWeapon(WeaponHandle* handle) {
    m_handle = handle;
    if (handle) handle->currentWeapon = this;
    weaponModel = FindOnActiveParts<eng::MeshRenderer>(object());
    // Needs no handle or model, so a reset with a null handle still leaves the trail off.
    EndTrailTool();
    if (auto* box = object()->getComponent<eng::BoxCollider>()) box->setEnabled(false);
}

void Weapon::SetWeaponFadeState(float fadeThreshod) {
    // Enabled even without a model, since update, which does the melting, belongs to this
    // component.
    setEnabled(true);
    if (!weaponModel) return;
    if (eng::Material* m = GetWeaponMat()) m->setFloat(kMelt, fadeThreshod);
    ifFadeOver = false;
}

void Weapon::update() {
    if (ifFadeOver || !weaponModel) return;
    eng::Material* m = GetWeaponMat();
    if (!m || !m->hasProperty(kMelt)) return;
    // Ends on the frame that would take the threshold to 0 or below, so a threshold t melts in
    // over ceiling(t / fadeSpeed) frames (the 1 % absorbs the rounding of repeated drops).
    const float v = m->getFloat(kMelt);
    // With fadeSpeed 0.01 and a start of 0.03, the frames give 0.02, 0.01 and then exactly 0,
    // after which ifFadeOver stops further work.
    if (v <= fadeSpeed * 1.01f) {
        m->setFloat(kMelt, 0.f);
        ifFadeOver = true;
    } else {
        m->setFloat(kMelt, v - fadeSpeed);
    }
}

void Weapon::SetAttackTips(float fadeTime) {
    if (!GetWeaponMat()) return;
    // A flash still running must stop first: both would write the same factor, and the older one
    // would switch RIM_LIGHT off at its end while the newer is still fading.
    if (m_flashTask) tasks().stop(m_flashTask);
    m_flashTask = tasks().start(rimFlash(this, fadeTime));
}

MeleeWeaponTrail* Weapon::trail() {
    // Only a found trail is remembered; a weapon without one is searched again at the next call.
    if (!m_TrailTool) m_TrailTool = object()->getComponent<MeleeWeaponTrail>();
    return m_TrailTool.get();
}

void Weapon::BeginTrailTool() {
    if (MeleeWeaponTrail* t = trail()) {
        // The trail samples only while it is both emitting and enabled, so both switches are set
        // here and both cleared in EndTrailTool.
        t->Emit(true);
        t->setEnabled(true);
    }
}

void Weapon::EndTrailTool() {
    if (MeleeWeaponTrail* t = trail()) {
        t->Emit(false);
        t->setEnabled(false);
    }
}

eng::Material* Weapon::GetWeaponMat() const {
    eng::MeshRenderer* r = weaponModel.get();
    return r ? r->material() : nullptr;
}

void Weapon::SetWeaponMat(std::shared_ptr<eng::Material> material) {
    if (eng::MeshRenderer* r = weaponModel.get()) r->setMaterial(std::move(material));
}

bool Weapon::ForeachHitLine(const JudgeFun& judge) {
    const std::vector<eng::Ref<eng::Object>>* loop = nullptr;
    // The choice goes by list length, before checking whether the referenced objects still exist.
    if (hitPointList.size() >= 2) loop = &hitPointList;
    else if (hitPointList2.size() >= 2) loop = &hitPointList2;
    if (!loop) {
        eng::logError("{}->未配置碰撞信息", object()->name());
        return false;
    }
    // posList is shared by all walks of this weapon, so judge must not start another walk on it.
    posList.clear();
    for (const auto& point : *loop)
        if (eng::Object* o = point.get()) posList.push_back(o->transform().position());
    const size_t n = posList.size();
    if (n < 2) return false;
    // The modulo closes the loop: three points give 0-1, 1-2 and 2-0. Two points give the same
    // segment in both directions.
    for (size_t i = 0; i < n; ++i)
        if (judge(posList[i], posList[(i + 1) % n])) return true;
    return false;
}
