#pragma once
#include "core/event/GameEventType.h"
#include "effects/framework/EffectBaseConfig.h"

#include <string>

// What a game-event asset and every effect made from it share: read from the asset once and
// copied into each effect as it is.
struct GameEventEffectSettings {
    GameEventType eventType = GameEventType::AskGameStart;
    std::string eventInfo;

    template <typename F>
    void fields(F&& f) {
        f("eventType", eventType);
        f("eventInfo", eventInfo);
    }
};

// The asset of a game-event effect ("GameEventEffectConfig").
class GameEventEffectConfig : public EffectBaseConfig, public GameEventEffectSettings {
public:

    void read(const eng::Fields& f) override;
    void ApplyConfigData(eng::Tracked* obj) override;
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
};
