#pragma once
#include "core/singleton/InstalledService.h"

#include <string>

class EffectBase;

// The player's buff bar as the effects call it. The display (ui) implements it and installs it;
// every static call does nothing while there is no display. One icon per effect: added once,
// its cool-down mask (0 to 1) and text set, removed when the effect ends.
class BuffBar : public InstalledService<BuffBar> {
public:
    virtual ~BuffBar() = default;

    virtual void AddBuffItem(EffectBase* effect) = 0;
    virtual void UpdateBuffItem(EffectBase* effect, float mask, const std::string& text) = 0;
    virtual void RemoveBuffItem(EffectBase* effect) = 0;

    static void Add(EffectBase* effect);
    static void Update(EffectBase* effect, float mask, const std::string& text);
    // The cool-down form: mask = 1 - min(1, seconds per battle frame x (currentFrame -
    // lastTriggerFrame) / triggerInterval) for a positive interval, else 0.
    static void Update(EffectBase* effect, int currentFrame, int lastTriggerFrame, float triggerInterval,
                       const std::string& text);
    static void Remove(EffectBase* effect);

    static float CoolDownMask(int currentFrame, int lastTriggerFrame, float triggerInterval);
};
