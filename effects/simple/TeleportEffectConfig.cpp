#include "effects/simple/TeleportEffectConfig.h"

#include "effects/simple/TeleportEffect.h"

ENG_REGISTER_CONFIG(TeleportEffectConfig, "TeleportEffectConfig");

void TeleportEffectConfig::read(const eng::Fields& f) {
    EffectBaseConfig::read(f);
    f.get("ifTeleportBack", ifTeleportBack);
    f.get("teleportDistance", teleportDistance);
}

void TeleportEffectConfig::ApplyConfigData(eng::Tracked* obj) {
    EffectBaseConfig::ApplyConfigData(obj);
    auto* e = dynamic_cast<TeleportEffect*>(obj);
    if (!e) return;
    e->ifTeleportBack = ifTeleportBack;
    e->teleportDistance = teleportDistance;
}

std::shared_ptr<eng::Tracked> TeleportEffectConfig::GetTargetInstance(int) { return MakeInstance<TeleportEffect>(); }
