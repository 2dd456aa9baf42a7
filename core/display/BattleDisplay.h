#pragma once
#include "core/display/TextInfoType.h"
#include "core/event/Delegate.h"
#include "core/singleton/InstalledService.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class ConfigAsset;
class Object;
} // namespace eng

// The battle's heads-up display as the layers below it call it. The display (ui) implements it
// and installs it; every call does nothing while there is no display, so callers ask
// Instance() and do without when it answers none.
class BattleDisplay : public InstalledService<BattleDisplay> {
public:
    virtual ~BattleDisplay() = default;

    // A floating text at the target for duration seconds.
    virtual void AddTextInfo(eng::Object* target, const std::string& info, TextInfoType textType, bool ifBaoJi,
                             float duration) {
        (void)target, (void)info, (void)textType, (void)ifBaoJi, (void)duration;
    }
    // A line of the record list.
    virtual void AddGameRecorderTextInfo(const std::string& info) { (void)info; }
    // The fairy's speech over the point getPosFunc gives, segment by segment ('-').
    virtual void AddFairyWords(const std::string& str, std::function<glm::vec3()> getPosFunc) {
        (void)str, (void)getPosFunc;
    }
    // Toggles the key help panel.
    virtual void SwitchGameButtonTips() {}
    // The weapon switch of the touch-control page.
    virtual void DoWeaponSwitch() {}
    // The combo-timer bar of the hit counter, clamp01(factor).
    virtual void SetHitCountProcess(float factor) { (void)factor; }
    // Drops the display's subscriptions to the battle's buses.
    virtual void ClearUIEvent() {}
    // Shows the interact button at the screen point of posWS with the label.
    virtual void ResetConfirmButton(glm::vec3 posWS, const std::string& str) { (void)posWS, (void)str; }
    // Hides the interact button; false when the display has none.
    virtual bool HideConfirmButton() { return false; }
    // Shakes the stamina row of the player's bars.
    virtual void DoPsShake() {}
    // The weapon detail popup for an item lying in the world and the action that takes it.
    virtual void RefreshWeaponDetial(const std::shared_ptr<eng::ConfigAsset>& item, Action confirmFunc) {
        (void)item, (void)confirmFunc;
    }
    virtual void CloseWeaponDetial() {}
};
