#pragma once
#include <string>

class EffectBase;

// The effects' way to the player's buff bar (through the heads-up display); every call does
// nothing while there is no display.
class BuffBar {
public:
    static void Add(EffectBase* effect);
    static void Update(EffectBase* effect, float mask, const std::string& text);
    // The cool-down form: mask = 1 - min(1, seconds per battle frame x (currentFrame -
    // lastTriggerFrame) / triggerInterval) for a positive interval, else 0.
    static void Update(EffectBase* effect, int currentFrame, int lastTriggerFrame, float triggerInterval,
                       const std::string& text);
    static void Remove(EffectBase* effect);

    static float CoolDownMask(int currentFrame, int lastTriggerFrame, float triggerInterval);
};
