#pragma once
#include "ui/battle/BattleUIManager.h"

#include <glm/glm.hpp>
#include <string>

namespace testing_support {

// A heads-up display that only counts the stamina-row shakes it is asked for.
struct ShakeCounter : BattleUIManager {
    int shakes = 0;
    void SwitchGameButtonTips() override {}
    void DoWeaponSwitch() override {}
    void SetHitCountProcess(float) override {}
    void ClearUIEvent() override {}
    void ResetConfirmButton(glm::vec3, const std::string&) override {}
    void DoPsShake() override { ++shakes; }
};

} // namespace testing_support
