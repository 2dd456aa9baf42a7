#include "effects/buff/HealEffect.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "core/config/ValueConfig.h"
#include "effects/simple/EffectSound.h"
#include "effects/value/ValueCalculator.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>
#include <cmath>
#include <limits>

int HealEffect::HealValueFunc(Avatar* carrier) const {
    if (!carrier || !m_value) return 0;
    const AvatarProperty* p = carrier->m_property.get();
    const float base = ValueCalculator::GetValue(m_value->baseValue, p, p, m_value->valueFactor, m_value->valueAdd);
    const double amount = std::ceil(static_cast<double>(valueFactor()) * p->healFactor * base);
    if (std::isnan(amount)) return 0;
    return static_cast<int>(std::clamp(amount, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

void HealEffect::heal() {
    Avatar* carrier = caster.get();
    if (!carrier) return;
    const int amount = HealValueFunc(carrier);
    if (BattleDisplay* hud = BattleDisplay::Instance())
        if (auto* agent = carrier->agent())
            hud->AddTextInfo(agent->object(), "+" + std::to_string(amount), TextInfoType::healInfo, false, 0.6f);
    carrier->m_property->ChangeHp(static_cast<float>(amount));
}

void HealEffect::OnEffectStart(Avatar* carrier) {
    EffectBase::OnEffectStart(carrier);
    EffectSound::Play(soundPath);
    heal();
    currentHealCount = 1;
    // The first heal has used the level it came with; the later ones may be stronger.
    int p = 0;
    if (m_processData && m_processData->TryGetData(EffectProcessData::processLevel, p))
        currentLevel = std::max({currentLevel, p, maxAddLevel});
    lastHealFrame = BattleTool::Instance().currentFrame;
}

bool HealEffect::OnEffectUpdate() {
    if (currentHealCount >= healCount) {
        ifEffEnd = true;
        return true;
    }
    const int now = BattleTool::Instance().currentFrame;
    if (static_cast<float>(now - lastHealFrame) > healInterval / BattleBase::battleSyetemFrameRate) {
        heal();
        ++currentHealCount;
        lastHealFrame = now;
    }
    return EffectBase::OnEffectUpdate();
}
