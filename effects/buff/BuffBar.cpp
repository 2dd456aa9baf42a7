/*
 * Forwards the effects' static calls to the installed buff bar and turns a trigger's frame count
 * into the cool-down mask that the bar shows.
 */
#include "effects/buff/BuffBar.h"

#include "core/battle/BattleClock.h"

#include <algorithm>

void BuffBar::Add(EffectBase* effect) {
    if (BuffBar* bar = Instance()) bar->AddBuffItem(effect);
}

void BuffBar::Update(EffectBase* effect, float mask, const std::string& text) {
    if (BuffBar* bar = Instance()) bar->UpdateBuffItem(effect, mask, text);
}

void BuffBar::Update(EffectBase* effect, int currentFrame, int lastTriggerFrame, float triggerInterval,
                     const std::string& text) {
    if (BuffBar* bar = Instance()) bar->UpdateBuffItem(effect, CoolDownMask(currentFrame, lastTriggerFrame, triggerInterval), text);
}

void BuffBar::Remove(EffectBase* effect) {
    if (BuffBar* bar = Instance()) bar->RemoveBuffItem(effect);
}

float BuffBar::CoolDownMask(int currentFrame, int lastTriggerFrame, float triggerInterval) {
    // Written as a negated test so that a NaN interval gives 0 as well.
    if (!(triggerInterval > 0.f)) return 0.f;
    const float elapsed = BattleClock::battleSyetemFrameRate * static_cast<float>(currentFrame - lastTriggerFrame);
    // At 0.05 seconds per frame, 30 frames of a 6 second interval give 1 - 1.5 / 6 = 0.75.
    return 1.f - std::min(1.f, elapsed / triggerInterval);
}
