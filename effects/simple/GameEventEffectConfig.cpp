#include "effects/simple/GameEventEffectConfig.h"

#include "effects/simple/GameEventEffect.h"

ENG_REGISTER_CONFIG(GameEventEffectConfig, "GameEventEffectConfig");

void GameEventEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    GetEnumField(f, "eventType", eventType);
    f.get("eventInfo", eventInfo);
}

void GameEventEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    if (auto* e = dynamic_cast<GameEventEffect*>(obj)) {
        e->eventType = eventType;
        e->eventInfo = eventInfo;
    }
    EffectBaseConfig::ApplyConfigData(obj);
}

std::shared_ptr<eng::Tracked> GameEventEffectConfig::GetTargetInstance(int) { return MakeInstance<GameEventEffect>(); }
