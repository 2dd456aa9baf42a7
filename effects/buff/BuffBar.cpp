#include "effects/buff/BuffBar.h"

#include "combat/battle/BattleBase.h"
#include "ui/battle/BattleUIManager.h"

#include <algorithm>

void BuffBar::Add(EffectBase* effect) {
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->AddBuffItem(effect);
}

void BuffBar::Update(EffectBase* effect, float mask, const std::string& text) {
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->UpdateBuffItem(effect, mask, text);
}

void BuffBar::Update(EffectBase* effect, int currentFrame, int lastTriggerFrame, float triggerInterval,
                     const std::string& text) {
    if (!BattleUIManager::Instance()) return;
    Update(effect, CoolDownMask(currentFrame, lastTriggerFrame, triggerInterval), text);
}

void BuffBar::Remove(EffectBase* effect) {
    if (BattleUIManager* hud = BattleUIManager::Instance()) hud->RemoveBuffItem(effect);
}

float BuffBar::CoolDownMask(int currentFrame, int lastTriggerFrame, float triggerInterval) {
    if (!(triggerInterval > 0.f)) return 0.f;
    const float elapsed = BattleBase::battleSyetemFrameRate * static_cast<float>(currentFrame - lastTriggerFrame);
    return 1.f - std::min(1.f, elapsed / triggerInterval);
}
