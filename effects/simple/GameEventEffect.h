#pragma once
#include "core/event/GameEventType.h"
#include "effects/framework/EffectBase.h"
#include "effects/simple/GameEventEffectConfig.h"

#include <string>

// Raises eventType on the game bus with [eventInfo] when it starts.
class GameEventEffect : public EffectBase, public GameEventEffectSettings {
public:

    void OnEffectStart(Avatar* carrier) override;
};
