#pragma once
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleEventType.h"
#include "core/event/DelayEventGroup.h"
#include "core/event/IEventGroup.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
class SceneObject;

// Drives the battle: each fixed step is one battle frame (input, events before, the battle
// step, delayed events, the hit combo, events after). It owns the battle, the battle bus and
// the delayed events, and builds the avatars it admits.
class BattleManager : public eng::Component {
public:
    using AvatarCallBack = std::function<void(Avatar*)>;

    static inline eng::Ref<BattleManager> instance;

    std::unique_ptr<BattleBase> m_battle;
    DelayEventGroup delayEventGroup;
    IEventGroup<BattleEventType> m_battleEventGroup;
    int32_t curHitCount = 0;
    // The combo count as it stood at the last combo update.
    int32_t lastFrameHitCount = 0;
    int32_t lastHitFrame = 0;
    // Special points when the player's current behaviour started.
    int32_t lastPlayerSP = 0;
    int32_t maxPlayerSP = 120;
    int32_t hitComboTotalDamage = 0;
    // The one pending confirm action of the interact button.
    Action ConfirmFunc;
    // Centre and range of the active battle area; range -1 for none.
    glm::vec4 virtualAreaInfo{0.f};
    bool virtualAreaRestrictEnable = false;

    int32_t playerSP() const { return m_playerSP; }
    // Raises avatarSpConsume when lowered and avatarSpFull at the maximum (on the player's
    // bus), keeps at most maxPlayerSP, then raises OnPlayerSpChange.
    void SetPlayerSP(int32_t value);
    float SpPercent() const;
    float SpPercentLastTime() const;

    // Takes the battle and starts it.
    void IniteBattle(std::unique_ptr<BattleBase> battle);
    // Empties the battle for the next room or map and unlocks it.
    void ReSetBattle();
    // Locks the battle and destroys the current map and rooms; the battle's lists stay.
    void ClearAllScenes();
    void ClearBattleObject(bool ifClearPlayer);

    // Builds the avatar of an id of the avatar-value table; the callback gets it (before the
    // battle admits it) or none.
    void AddAvatar(int avaID, AvatarCallBack callBack);
    // Finishes an avatar made from its model's template: the model goes under the manager on
    // the avatar layer, the avatar is bound to the model's agent and buffered for admission.
    void CreateAvatar(std::shared_ptr<Avatar> avatar, eng::Object* model, AvatarCallBack callBack);
    void AddSceneObject(std::shared_ptr<SceneObject> obj);
    void DestroyEngineObject(eng::Object* go);

    // False while another confirm action is pending; otherwise it becomes pending and the
    // display shows the interact prompt at posWS.
    bool EnableInteractiveInterface(Action action, glm::vec3 posWS, const std::string& label);
    // Withdraws the pending action when it equals this one and the prompt exists.
    bool DisableInteractiveInterface(const Action& action);

    // The engine's time scale.
    void SetTotalTime(float timescale);
    // After each of the next n rendered frames, n = floor(totalTime / seconds per battle
    // frame), calls back with i / n.
    void SmoothDoSomething(float totalTime, Delegate<float> callBack);

    // The hit combo, once per battle frame.
    void UpdateHitCount();
    // Puts the target back onto the battle area's sphere when it is outside.
    void UpdateVirtualAreaRestrict(eng::Transform* target);

    void OnAvatarHitOther(EventInfos& infos);
    void OnPlayerDoDamage(EventInfos& infos);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void BattleFrame();
    int32_t m_playerSP = 0;
};
