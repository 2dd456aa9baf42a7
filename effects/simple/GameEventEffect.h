#pragma once
#include "core/event/GameEventType.h"
#include "effects/framework/EffectBase.h"

#include <string>

// Raises eventType on the game bus with [eventInfo] when it starts.
class GameEventEffect : public EffectBase {
public:
    GameEventType eventType = GameEventType::AskGameStart;
    std::string eventInfo;

    void OnEffectStart(Avatar* carrier) override;
};
