#pragma once
#include "core/event/Delegate.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "ui/battle/TextInfoType.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class ConfigAsset;
}

class EffectBase;

// What the battle and the input need of the heads-up display. The display's page sets
// `instance` when it is first loaded; until then there is none and callers do without.
class BattleUIManager : public eng::Component {
public:
    static BattleUIManager* Instance() { return instance.get(); }
    static inline eng::Ref<BattleUIManager> instance;

    // The interact button; its object is hidden when the pending confirm action is withdrawn.
    eng::Ref<eng::Component> interactiveButton;

    // Toggles the on-screen button tips (repeats within 3 battle frames are ignored).
    virtual void SwitchGameButtonTips() = 0;
    // Forwards to the touch-control page's weapon switch when that page exists.
    virtual void DoWeaponSwitch() = 0;
    // The combo-timer bar of the hit counter, clamp01(factor).
    virtual void SetHitCountProcess(float factor) = 0;
    // Destroys the enemy bars and removes the display's subscriptions.
    virtual void ClearUIEvent() = 0;
    // Shows the interact button at the screen point of posWS with the label.
    virtual void ResetConfirmButton(glm::vec3 posWS, const std::string& str) = 0;
    // A pooled floating text at the target for duration seconds of battle time.
    virtual void AddTextInfo(eng::Object* target, const std::string& info, TextInfoType textType, bool ifBaoJi,
                             float duration) {
        (void)target, (void)info, (void)textType, (void)ifBaoJi, (void)duration;
    }
    // A line of the run's record list (a line already there is ignored).
    virtual void AddGameRecorderTextInfo(const std::string& info) { (void)info; }
    // The fairy's speech: str shown over the point getPosFunc gives (none: no position source).
    virtual void AddFairyWords(const std::string& str, std::function<glm::vec3()> getPosFunc) {
        (void)str, (void)getPosFunc;
    }
    // Shakes the stamina row of the player's bars.
    virtual void DoPsShake() {}

    // The player's buff bar, while it is shown. One icon per effect: added once, its cool-down
    // mask (0 to 1) and text set, removed when the effect ends.
    virtual void AddBuffItem(EffectBase* effect) { (void)effect; }
    virtual void UpdateBuffItem(EffectBase* effect, float mask, const std::string& text) {
        (void)effect, (void)mask, (void)text;
    }
    virtual void RemoveBuffItem(EffectBase* effect) { (void)effect; }

    // The weapon detail popup: filled with an item lying in the world and the action that takes
    // it (shown for weapon items), and closed when the player walks away.
    virtual void RefreshWeaponDetial(const std::shared_ptr<eng::ConfigAsset>& item, Action confirmFunc) {
        (void)item, (void)confirmFunc;
    }
    virtual void CloseWeaponDetial() {}
};
