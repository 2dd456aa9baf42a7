/*
 * Drives an avatar's HP and toughness bars through material factors instead of sliders. onEnable
 * gives the images their own materials; SetUIInfo binds a property and calls RefreshInfo, which
 * stores the current fractions, writes them as the value factors and restarts the display time.
 * Until that time is up, update lets the trailing factors sink towards the stored fractions;
 * afterwards it levels them and hides the bar unless showsAlways holds. ShowToughnessRecover
 * starts a task that animates the toughness value factor meanwhile.
 */
#include "ui/battle/SceneAvatarUIInfo.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/resource/Fields.h"
#include "ui/battle/BattleUIManager.h"

ENG_REGISTER_COMPONENT(SceneAvatarUIInfo, "SceneAvatarUIInfo");

namespace {
// A fresh copy of what the image draws with now, named, set as its material.
std::shared_ptr<eng::Material> freshCopy(eng::ui::Image& image, const std::string& name) {
    eng::Material* current = image.drawMaterial();
    auto copy = std::make_shared<eng::Material>(current ? *current : *eng::ui::Graphic::defaultMaterial());
    copy->setName(name);
    copy->setFloat("_ColorFactor2", 1.f);
    copy->setFloat("_ColorFactor1", 1.f);
    // The copy is the image's own: the shared one it came from stays as it was.
    image.setSharedMaterial(copy);
    return copy;
}
} // namespace

void SceneAvatarUIInfo::onEnable() {
    // A new copy at every enable; the superseded one goes with the last holder.
    if (eng::ui::Image* hp = m_ImageHP.get()) m_matHP = freshCopy(*hp, object()->name() + "_Mat_HP");
    if (eng::ui::Image* t = m_Toughness.get()) {
        m_matToughness = freshCopy(*t, object()->name() + "_Mat_Toughness");
        m_matToughness->setColor("_Color2", GloableMaterialSettingConfig::config().toughnessColor);
    }
}

void SceneAvatarUIInfo::onDisable() {
    AvatarProperty* p = targetProperty.get();
    if (!p) return;
    if (m_matHP) m_matHP->setFloat("_ColorFactor1", p->hpPercent());
    if (m_matToughness) m_matToughness->setFloat("_ColorFactor1", p->toughnessFactor());
}

void SceneAvatarUIInfo::SetUIInfo(AvatarProperty* property, const std::string& avatarName) {
    targetProperty = property;
    if (property && property->m_AvatarType == AvatarType::boss)
        if (eng::ui::Text* name = m_NameInfo.get()) name->setText(LanguageConfig::instance().GetText(avatarName));
    ifEnable = true;
    RefreshInfo();
    if (eng::ui::Image* ps = m_PhysicalStrength.get())
        ps->object()->setActive(property && property->ObjectCamp() == Camp::player);
}

void SceneAvatarUIInfo::RefreshInfo() {
    AvatarProperty* p = targetProperty.get();
    // Only allies that are not the player show their number.
    if (eng::ui::Text* number = text_hp.get(); number && (!p || p->ObjectCamp() != Camp::APC))
        number->object()->setActive(false);
    // Comes before the material writes below: activation may run onEnable, whose new copies start
    // at 1 and would lose values written earlier.
    object()->setActive(true);
    curDuration = 0.f;
    if (!p) return;
    // hpValueDelay is the target, not the trail: hpValuBG keeps its old value here and update
    // brings it down.
    hpValueDelay = p->hpPercent();
    if (m_matHP) m_matHP->setFloat("_ColorFactor2", hpValueDelay);
    if (m_Toughness) {
        toughnessValueDelay = p->toughnessFactor();
        if (m_matToughness) m_matToughness->setFloat("_ColorFactor2", toughnessValueDelay);
    }
}

bool SceneAvatarUIInfo::showsAlways() const {
    // Without a property the answer is false, so a bar that lost its avatar is hidden when its
    // time ends.
    AvatarProperty* p = targetProperty.get();
    return p && (p->ObjectCamp() == Camp::player || p->m_AvatarType == AvatarType::boss);
}

void SceneAvatarUIInfo::update() {
    BattleUIManager* hud = BattleUIManager::Instance();
    const float exist = hud ? hud->timeOfUIExist : 3.f;
    const float dt = eng::Time::deltaTime();
    if (m_ImageHP && m_PhysicalStrength && ifEnable && curDuration < exist) {
        curDuration += dt;
        // Bars without a number object keep their trailing values where they are.
        eng::ui::Text* number = text_hp.get();
        // The time has already been counted above, so such a bar still expires; its trail then
        // jumps to the stored value.
        if (!number) return;
        if (AvatarProperty* p = targetProperty.get()) number->setText(std::to_string(static_cast<int>(p->Hp)));
        // From 0.80 towards 0.50 at speed 1, a frame of 0.02 s gives 0.78; after a heal the trail
        // goes straight to the value.
        if (hpValueDelay < hpValuBG) hpValuBG -= valueFollowSpeed * dt;
        else hpValuBG = hpValueDelay;
        if (m_matHP) m_matHP->setFloat("_ColorFactor1", hpValuBG);
        if (m_Toughness) {
            if (toughnessValueDelay < rigidValueBG) rigidValueBG -= valueFollowSpeed * dt;
            else rigidValueBG = toughnessValueDelay;
            if (m_matToughness) m_matToughness->setFloat("_ColorFactor1", rigidValueBG);
        }
        return;
    }
    if (!showsAlways()) object()->setActive(false);
    // Levelled here so that the next damage starts its trail from the last stored value, not from
    // an unfinished fall.
    hpValuBG = hpValueDelay;
    if (m_matHP) m_matHP->setFloat("_ColorFactor1", hpValuBG);
    rigidValueBG = toughnessValueDelay;
    if (m_matToughness) m_matToughness->setFloat("_ColorFactor1", rigidValueBG);
}

void SceneAvatarUIInfo::ShowToughnessRecover(float duration) {
    if (!m_matToughness) return;
    // Two refills would write the same factor, and the older one would restore the plain colour in
    // the middle of the newer.
    if (m_recover) tasks().stop(m_recover);
    m_recover = tasks().start(Recover(this, duration));
}

// The id alone is not enough: a task that leaves early through co_return does not reset m_recover.
bool SceneAvatarUIInfo::recovering() { return m_recover && tasks().running(m_recover); }

eng::Task SceneAvatarUIInfo::Recover(eng::Ref<SceneAvatarUIInfo> self, float duration) {
    const GloableMaterialSettingConfig& colours = GloableMaterialSettingConfig::config();
    if (SceneAvatarUIInfo* me = self.get(); me && me->m_matToughness)
        me->m_matToughness->setColor("_Color2", colours.toughnessRecoverColor);
    for (eng::Elapsed t(eng::Elapsed::Real); !t.over(duration);) {
        auto w = eng::realSeconds(0.02);
        co_await w;
        // Looked up after each wait because the component may be gone by then, and onEnable may
        // have replaced its material.
        SceneAvatarUIInfo* me = self.get();
        if (!me || !me->m_matToughness) co_return;
        // RefreshInfo writes this factor too, so a value it sets during the refill lasts only
        // until the next step here. At 0.5 s of 2 s the bar stands at 0.25.
        me->m_matToughness->setFloat("_ColorFactor2", t.fraction(duration));
    }
    if (SceneAvatarUIInfo* me = self.get(); me && me->m_matToughness) {
        me->m_matToughness->setColor("_Color2", colours.toughnessColor);
        me->m_recover = 0;
    }
}

void SceneAvatarUIInfo::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    // A field missing from the template leaves its reference as it was; the methods above test
    // each part before using it.
    auto image = [&](const char* name, eng::Ref<eng::ui::Image>& into) {
        if (auto it = f.find(name); it != f.end()) into = ctx.component<eng::ui::Image>(*it);
    };
    image("m_ImageHP", m_ImageHP);
    image("m_PhysicalStrength", m_PhysicalStrength);
    image("m_Toughness", m_Toughness);
    if (auto it = f.find("m_NameInfo"); it != f.end()) m_NameInfo = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("text_hp"); it != f.end()) text_hp = ctx.component<eng::ui::Text>(*it);
    eng::Fields(f, ctx.name).get("valueFollowSpeed", valueFollowSpeed);
}
