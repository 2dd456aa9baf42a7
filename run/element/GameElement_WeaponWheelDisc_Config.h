#pragma once
#include "run/element/GameElementConfig.h"

// The asset of the weapon disc ("GameElement_WeaponWheelDisc_Config").
class GameElement_WeaponWheelDisc_Config : public GameElementConfig {
public:
    float weaponRange = 1.f;
    float weaponHigh = 0.5f;
    float dynamicRange = 0.002f;
    float dynamicSpeed = 4.f;
    float dynamicRotation = 4.f;

    void read(const eng::Fields& f) override;
    GameElementType m_type() const override { return GameElementType::weaponWheelDisk; }
    // The standard factory: the disc's template active, the disc disabled until its owner
    // enables it.
    void GetInstance(const ElementCallBack& callBack) override;
    void OnGameElementAwake(eng::Object* go) override;

protected:
    void CopyFields(GameElementBase& element) override;
};
