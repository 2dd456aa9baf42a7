/*
 * Reads the event type and its string after the base fields, then copies both onto the
 * GameEventEffect that is created to dispatch them.
 */
#include "effects/simple/GameEventEffectConfig.h"

#include "effects/simple/GameEventEffect.h"

ENG_REGISTER_CONFIG(GameEventEffectConfig, "GameEventEffectConfig");

void GameEventEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.read<GameEventEffectSettings>(*this);
}

void GameEventEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    ApplySettings<GameEventEffect, GameEventEffectSettings>(obj, *this);
}

std::unique_ptr<eng::Tracked> GameEventEffectConfig::GetTargetInstance(int) { return MakeInstance<GameEventEffect>(); }
