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
    // In single precision, as the values are: 1.1 x 10 is 11 there, a little over 11 in double.
    const float amount = std::ceil(valueFactor() * p->healFactor * base);
    if (std::isnan(amount)) return 0;
    // A negative amount (from the asset's numbers) takes hit points, as a heal of +amount would.
    constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float hi = 2147483520.f; // the largest float below 2^31
    return static_cast<int>(std::clamp(amount, lo, hi));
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
