#include "combat/material/GloableMaterialSettingConfig.h"

#include "engine/app/Services.h"
#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

ENG_REGISTER_CONFIG(GloableMaterialSettingConfig, "GloableMaterialSettingConfig");

void GloableMaterialSettingConfig::read(const eng::Fields& f) {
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
#undef READ
}

GloableMaterialSettingConfig& GloableMaterialSettingConfig::config() {
    if (!_config) {
        _config = eng::Resources::load<GloableMaterialSettingConfig>(assetName);
        if (!_config) {
            eng::logError("GloableMaterialSettingConfig is missing; the class defaults are used");
            _config = std::make_shared<GloableMaterialSettingConfig>();
        }
    }
    return *_config;
}

void GloableMaterialSettingConfig::ResetConfig() { _config.reset(); }

ENG_SERVICE_RESET(GloableMaterialSettingConfig, GloableMaterialSettingConfig::ResetConfig)
