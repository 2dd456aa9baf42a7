/*
 * Loads the settings of a hit-to-trigger asset and passes them on to the props made from it.
 */
#include "run/element/GameElement_HitToTrigger_Config.h"

#include "effects/framework/EffectBaseConfig.h"
#include "run/element/GameElement_HitToTrigger.h"

ENG_REGISTER_CONFIG(GameElement_HitToTrigger_Config, "GameElement_HitToTrigger_Config");

void GameElement_HitToTrigger_Config::read(const eng::Fields& f) {
    GameElementConfig::read(f);
    f.read<GameElement_HitToTriggerSettings>(*this);
}

// Assigns just the settings base, so the prop's hit counter, materials and element state stay
// untouched; an element of another type is skipped.
void GameElement_HitToTrigger_Config::CopyFields(GameElementBase& element) {
    if (auto* prop = dynamic_cast<GameElement_HitToTrigger*>(&element))
        static_cast<GameElement_HitToTriggerSettings&>(*prop) = *this;
}

void GameElement_HitToTrigger_Config::GetInstance(const ElementCallBack& callBack) {
    StandardInstance<GameElement_HitToTrigger>(callBack);
}
