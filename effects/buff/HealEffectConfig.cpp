#include "effects/buff/HealEffectConfig.h"

#include "core/config/ValueConfig.h"
#include "effects/buff/HealEffect.h"

ENG_REGISTER_CONFIG(HealEffectConfig, "HealEffectConfig");

void HealEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.getConfig("m_value", m_value);
    f.get("healCount", healCount);
    f.get("healInterval", healInterval);
    f.get("levelValueFactor", levelValueFactor);
    f.get("soundPath", soundPath);
    if (!m_value) eng::logError("HealEffectConfig {}: no m_value, the heal gives nothing", f.owner());
}

void HealEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<HealEffect*>(obj);
    if (!e) return;
    e->m_value = m_value;
    e->healCount = healCount;
    e->healInterval = healInterval;
    e->levelValueFactor = levelValueFactor;
    e->soundPath = soundPath;
}

std::shared_ptr<eng::Tracked> HealEffectConfig::GetTargetInstance(int) { return MakeInstance<HealEffect>(); }
