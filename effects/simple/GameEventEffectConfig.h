#pragma once
#include "core/event/GameEventType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <string>

// The asset of a game-event effect ("GameEventEffectConfig").
class GameEventEffectConfig : public EffectBaseConfig {
public:
    GameEventType eventType = GameEventType::AskGameStart;
    std::string eventInfo;

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::shared_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
