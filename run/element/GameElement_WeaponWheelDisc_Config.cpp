/*
 * Reads the weapon disc's settings and creates the disc through the standard helpers, either as a
 * new instance or on a placed object. CopyFields carries the values over to the element.
 */
#include "run/element/GameElement_WeaponWheelDisc_Config.h"

#include "run/element/GameElement_WeaponWheelDisc.h"

ENG_REGISTER_CONFIG(GameElement_WeaponWheelDisc_Config, "GameElement_WeaponWheelDisc_Config");

void GameElement_WeaponWheelDisc_Config::read(const eng::Fields& f) {
    GameElementConfig::read(f);
    f.get("weaponRange", weaponRange);
    f.get("weaponHigh", weaponHigh);
    f.get("dynamicRange", dynamicRange);
    f.get("dynamicSpeed", dynamicSpeed);
    f.get("dynamicRotation", dynamicRotation);
}

// An element of another type is left untouched. The grid's circleRange and unitRange are not among
// the settings, so the disc keeps its own defaults of 5 and 1.
void GameElement_WeaponWheelDisc_Config::CopyFields(GameElementBase& element) {
    auto* disc = dynamic_cast<GameElement_WeaponWheelDisc*>(&element);
    if (!disc) return;
    disc->weaponRange = weaponRange;
    disc->weaponHigh = weaponHigh;
    disc->dynamicRange = dynamicRange;
    disc->dynamicSpeed = dynamicSpeed;
    disc->dynamicRotation = dynamicRotation;
}

void GameElement_WeaponWheelDisc_Config::GetInstance(const ElementCallBack& callBack) {
    // Its start marks it active; it stays disabled until its owner enables it.
    if (auto disc = StandardInstance<GameElement_WeaponWheelDisc>(callBack, true)) disc->curState = SceneObjectState::disable;
}

void GameElement_WeaponWheelDisc_Config::OnGameElementAwake(eng::Object* go) {
    // The awake step runs only when the helper returns a disc.
    if (auto disc = StandardAwake<GameElement_WeaponWheelDisc>(go)) disc->OnElementAwake();
}
