#pragma once
#include "core/event/Delegate.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "ui/battle/TextInfoType.h"
#include "ui/effect/UIEffect.h"

#include <functional>
#include <deque>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class ConfigAsset;
}

class BattleUITextInfo;
class EffectBase;
namespace eng::ui {
class Text;
}

// What the battle and the input need of the heads-up display. The display's page sets
// `instance` when it is first loaded; until then there is none and callers do without.
class BattleUIManager : public eng::Component {
public:
    static BattleUIManager* Instance() { return instance.get(); }
    static inline eng::Ref<BattleUIManager> instance;

    // The interact button; its object is hidden when the pending confirm action is withdrawn.
    eng::Ref<eng::Component> interactiveButton;
    // Fades the display as a whole (the page manager registers its graphics).
    UIEffect m_UIEffect;

    // Floating texts: colours by kind, the text template and the canvas they float on, start
    // sizes, the random spread, shrink per step and fade per step.
    glm::vec4 physicsDamageColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 magicDamageColor{0.4f, 0.6f, 1.f, 1.f};
    glm::vec4 realDamageColor{1.f, 0.85f, 0.2f, 1.f};
    glm::vec4 toPlayerDamageColor{1.f, 0.25f, 0.2f, 1.f};
    glm::vec4 healInfoDamageColor{0.3f, 1.f, 0.4f, 1.f};
    glm::vec4 commonTipsColor{1.f, 1.f, 1.f, 1.f};
    eng::Ref<eng::ui::Text> m_DigitTemplet;
    eng::Ref<eng::Object> avatarInfoRoot;
    float originSizeBaoJi = 3.f;
    float originSize = 3.f;
    glm::vec2 rendomRange{0.5f, 0.5f};
    float sizeChangeSpeed = 0.2f;
    float fadeSpeed = 0.1f;
    // Free records (oldest first) and the two active queues; queueIndex false: the first is current.
    std::deque<std::shared_ptr<BattleUITextInfo>> textObjectPool;
    std::deque<std::shared_ptr<BattleUITextInfo>> textObjectPoolActive;
    std::deque<std::shared_ptr<BattleUITextInfo>> textObjectPoolActiveB;
    bool queueIndex = false;

    ~BattleUIManager() override;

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
    // A pooled floating text at the target for duration seconds (aged by the fixed step);
    // nothing without a text template.
    virtual void AddTextInfo(eng::Object* target, const std::string& info, TextInfoType textType, bool ifBaoJi,
                             float duration);
    // One fixed step of every floating text: age, recycle, shrink or fade, follow the camera.
    void UpdateTextInfos();
    // The player died: the active texts' objects go, the free pool stays.
    void ClearActiveTextInfos();
    // The main camera's screen point of pos relative to the screen centre, z = 0.
    static glm::vec3 TransWorldToUICameraPos(const glm::vec3& pos);
    // Subscribes the display to its buses (the page manager calls it on every reset).
    virtual void RegisetUIEvent() {}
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
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    // Steps the floating texts; a display that replaces it calls this one too.
    void fixedUpdate() override { UpdateTextInfos(); }

private:
    void RandomPlacement(BattleUITextInfo& t);
    void FixedPlacement(BattleUITextInfo& t);
    void AdvanceText(BattleUITextInfo& t);
};
