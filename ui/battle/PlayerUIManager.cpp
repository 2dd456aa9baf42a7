/*
 * Draws the player's HP, SP and stamina from an AvatarProperty and animates what moves between
 * refreshes. SetUIInfo binds the property and sets ifEnable, which update and OnLanguageChange
 * check first; RefreshInfo then sets bars and texts at once, while update lowers the trailing bar
 * and repaints the pips. onEnable has to gather the pips before RefreshPips has anything to
 * colour. The shake is a task whose id in m_shake lets a new shake, or onDisable, stop it.
 */
#include "ui/battle/PlayerUIManager.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "core/event/GameEventType.h"
#include "core/language/LanguageConfig.h"
#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/task/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/resource/Fields.h"
#include "ui/battle/BattleUIManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

ENG_REGISTER_COMPONENT(PlayerUIManager, "PlayerUIManager");

namespace {
// Eases from 1 at 0 to 0 at 1 with flat ends.
float easeOut(float t) {
    // The clamp matters on the last shake frame, where elapsed may pass duration: unclamped, 1.2
    // would give about 0.14 and move the row again.
    t = std::clamp(t, 0.f, 1.f);
    return 1.f - (3.f * t * t - 2.f * t * t * t);
}

glm::vec2 insideUnitCircle() {
    // Uniform over the disc: a random angle and the square root of a uniform radius.
    const float a = BattleTool::rng.range(0.f, 6.2831853f);
    // Area grows with the square of the radius, so a plain uniform radius would crowd the centre;
    // 0.25 becomes radius 0.5.
    const float r = std::sqrt(BattleTool::rng.value());
    return {std::cos(a) * r, std::sin(a) * r};
}

void setSlider(eng::ui::Slider* s, float v) {
    if (s) s->setValueWithoutNotify(v);
}
} // namespace

AvatarProperty* PlayerUIManager::property() const {
    if (AvatarProperty* p = targetProperty.get()) return p;
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    return player ? player->m_property.get() : nullptr;
}

void PlayerUIManager::onEnable() {
    if (Avatar* player = BattleTool::Instance().MainAvatar.get(); player && player->m_property)
        curPhysicalStrength = player->m_property->curPhysicalStrength;
    // Cleared first so that enabling again does not list pips twice. The row's own image is
    // skipped below, as it would use up 30 points like a pip.
    psStartsList.clear();
    if (eng::ui::RectTransform* row = psRoot.get())
        for (eng::ui::Image* pip : row->object()->getComponentsInChildren<eng::ui::Image>(true))
            if (pip->object() != row->object()) psStartsList.emplace_back(pip);
    // Forgets the stamina last drawn, so the next RefreshPips colours the newly gathered pips even
    // at an unchanged stamina.
    lastFramePs = -1.f;
    BattleTool::Instance().m_GameEventGroup.AddEvent(GameEventType::LanguageChange,
                                                     EventCallBack(this, &PlayerUIManager::OnLanguageChange));
}

void PlayerUIManager::onDisable() {
    BattleTool::Instance().m_GameEventGroup.RemoveEvent(GameEventType::LanguageChange,
                                                        EventCallBack(this, &PlayerUIManager::OnLanguageChange));
    // A shake cut short by the display going leaves the row where it belongs.
    if (m_shake) tasks().stop(m_shake);
    m_shake = 0;
    if (eng::ui::RectTransform* row = psRoot.get()) row->anchoredPosition = originalPos;
}

void PlayerUIManager::SetUIInfo(AvatarProperty* p, const std::string&) {
    ifEnable = true;
    targetProperty = p;
    RefreshInfo();
    // Levels the trail with the new property's HP; otherwise update would play a fall from
    // whatever the slider held before.
    if (p) setSlider(m_slider_hpSmooth.get(), p->hpPercent());
}

void PlayerUIManager::RefreshInfo() {
    object()->setActive(true);
    AvatarProperty* p = property();
    if (p) {
        setSlider(m_slider_hp.get(), p->hpPercent());
        if (eng::ui::Text* t = m_TextHP.get()) t->setText(fmt::format("{:.7g}/{}", p->Hp, p->MaxHp));
    }
    setSlider(m_slider_sp.get(), ShowSpText());
    RefreshPips();
}

float PlayerUIManager::ShowSpText() {
    BattleManager* battle = BattleManager::instance.get();
    // With no room for SP (a maximum of 0) the bar reads empty rather than undefined.
    const float sp = battle && battle->maxPlayerSP > 0 ? battle->SpPercent() : 0.f;
    // The cast drops the fraction: 0.756 is shown as 75%, while the returned 0.756 goes to the
    // slider unrounded.
    if (eng::ui::Text* t = m_Text_sp.get())
        t->setText(LanguageConfig::instance().GetText("SP") + ":" + std::to_string(static_cast<int>(sp * 100.f)) + "%");
    return sp;
}

void PlayerUIManager::OnLanguageChange(EventInfos&) {
    if (ifEnable) ShowSpText();
}

void PlayerUIManager::RefreshPips() {
    AvatarProperty* p = property();
    if (!p) return;
    float s = p->curPhysicalStrength;
    // The pips are coloured here, so they follow the display's fade here too.
    BattleUIManager* hud = BattleUIManager::Instance();
    const float shown = hud ? hud->m_UIEffect.level() : 1.f;
    if (s == lastFramePs && shown == lastFrameShown) return;
    lastFramePs = s;
    lastFrameShown = shown;
    for (const auto& ref : psStartsList) {
        if (eng::ui::Image* pip = ref.get()) {
            // Each pip takes 30 points off the rest: a stamina of 70 lights two pips (70, then 40
            // left) and dims the third (10 left).
            glm::vec4 c = s >= kStaminaPerPip ? glm::vec4(1.f) : disablePsStartsColor;
            c.a = std::min(c.a, shown);
            pip->color = c;
        }
        s -= kStaminaPerPip;
    }
}

void PlayerUIManager::update() {
    if (!ifEnable) return;
    eng::ui::Slider* hp = m_slider_hp.get();
    eng::ui::Slider* trail = m_slider_hpSmooth.get();
    if (hp && trail) {
        const float fall = eng::Time::deltaTime() * hpSmoothSpeed;
        // With the trail at 0.80, HP at 0.50 and a fall of 0.02, the trail goes to 0.78. Once the
        // gap is within one step, or negative after a heal, it takes the HP value.
        if (trail->value() - hp->value() > fall) trail->setValueWithoutNotify(trail->value() - fall);
        else trail->setValueWithoutNotify(hp->value());
    }
    RefreshPips();
}

void PlayerUIManager::DoPsShake() {
    // Two shakes must not run together: both would move the row, and the older one would clear
    // m_shake under the newer.
    if (m_shake) tasks().stop(m_shake);
    m_shake = 0;
    // The rest position is set to zero, not read from the row, which the stopped shake may have
    // left displaced.
    originalPos = glm::vec2(0.f);
    m_shake = tasks().start(Shake(this, GloableMaterialSettingConfig::config().shakeTime));
}

bool PlayerUIManager::shaking() { return m_shake && tasks().running(m_shake); }

eng::Task PlayerUIManager::Shake(eng::Ref<PlayerUIManager> self, float duration) {
    float elapsed = 0.f;
    while (elapsed < duration) {
        // The component may go away while the task is suspended, so it is looked up again after
        // each wait and the task ends if it is gone.
        PlayerUIManager* me = self.get();
        eng::ui::RectTransform* row = me ? me->psRoot.get() : nullptr;
        if (!row) co_return;
        elapsed += eng::Time::deltaTime();
        row->anchoredPosition = me->originalPos + insideUnitCircle() * kShakeIntensity * easeOut(elapsed / duration);
        auto w = eng::nextFrame();
        co_await w;
    }
    if (PlayerUIManager* me = self.get()) {
        if (eng::ui::RectTransform* row = me->psRoot.get()) row->anchoredPosition = me->originalPos;
        me->m_shake = 0;
        if (eng::ui::RectTransform* row = me->psRoot.get()) row->anchoredPosition = glm::vec2(0.f);
    }
}

void PlayerUIManager::SetPsStarts(bool enable) {
    if (eng::ui::RectTransform* row = psRoot.get()) row->object()->setActive(enable);
}

bool PlayerUIManager::UpdateMaterial(eng::Material* material, float offsetValue, float targetValue) {
    if (!material) return false;
    const float current = std::clamp(material->getFloat("_ColorFactor1"), 0.f, 1.f);
    // From 0.8 towards 0.5 with an offset of 0.1 the factor becomes 0.7 and the result is false; a
    // target at or above the current value is taken at once.
    material->setFloat("_ColorFactor1", targetValue < current ? current - offsetValue : targetValue);
    return targetValue >= current;
}

void PlayerUIManager::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
        auto slider = [&](const char* name, eng::Ref<eng::ui::Slider>& into) {
        if (auto it = f.find(name); it != f.end()) into = ctx.component<eng::ui::Slider>(*it);
    };
    slider("m_slider_hp", m_slider_hp);
    slider("m_slider_hpSmooth", m_slider_hpSmooth);
    slider("m_slider_sp", m_slider_sp);
    if (auto it = f.find("m_TextHP"); it != f.end()) m_TextHP = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("m_Text_sp"); it != f.end()) m_Text_sp = ctx.component<eng::ui::Text>(*it);
    if (auto it = f.find("psRoot"); it != f.end()) psRoot = ctx.component<eng::ui::RectTransform>(*it);
    const eng::Fields fields(f, ctx.name);
    fields.get("hpSmoothSpeed", hpSmoothSpeed);
    fields.getColor("disablePsStartsColor", disablePsStartsColor);
}
