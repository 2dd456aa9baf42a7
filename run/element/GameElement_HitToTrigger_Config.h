#pragma once
#include "run/element/GameElementConfig.h"
#include "run/element/GameElement_HitToTriggerSettings.h"

// The asset of a hit-to-trigger prop ("GameElement_HitToTrigger_Config"); its own defaults are
// empty lists and zeros. It has no designer-placed form.
class GameElement_HitToTrigger_Config : public GameElementConfig, public GameElement_HitToTriggerSettings {
public:
    void read(const eng::Fields& f) override;
    GameElementType m_type() const override { return GameElementType::HitToTrigger; }
    // The standard factory; the prop takes this asset's fields.
    void GetInstance(const ElementCallBack& callBack) override;

protected:
    void CopyFields(GameElementBase& element) override;
};
