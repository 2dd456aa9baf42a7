/*
 * Reads the avatar material settings from their asset and gives access to the one held copy. The
 * material code asks config() at each use, so after ResetConfig the next call works with freshly
 * loaded values.
 */
#include "combat/material/GloableMaterialSettingConfig.h"

#include "core/config/HeldConfig.h"

ENG_REGISTER_CONFIG(GloableMaterialSettingConfig, "GloableMaterialSettingConfig");

void GloableMaterialSettingConfig::read(const eng::Fields& f) {
// The member's name is also its key in the asset, so renaming a member changes the key that is
// read.
#define READ(field) f.get(#field, field)
    READ(HitColor);
    READ(rimThreshod);
    READ(rimSmooth);
    READ(warningColor);
    READ(toughnessColor);
    READ(toughnessRecoverColor);
    READ(_OutlineColor_);
    READ(_OutlineWidth_);
    READ(_OutlineZ_);
    READ(shakeFrequence);
    READ(shakeTime);
    READ(shakeRange);
    READ(attckTipsFadeTime);
    READ(attckTipsColorPow);
    READ(invincibleColor);
    READ(baTiColor);
    READ(defaultOutlineColor);
    READ(playerBackLineColor);
    READ(npcBackLineColor);
    READ(playerSilhouette);
#undef READ
    // These two are shares of opacity and are read with the bounds 0 and 1, unlike the fields
    // above.
    f.getInRange("backLineFill", backLineFill, 0.f, 1.f);
    f.getInRange("backLineEdge", backLineEdge, 0.f, 1.f);
}

GloableMaterialSettingConfig& GloableMaterialSettingConfig::config() { return HeldConfig<GloableMaterialSettingConfig>::get(); }

void GloableMaterialSettingConfig::ResetConfig() { HeldConfig<GloableMaterialSettingConfig>::Reset(); }
