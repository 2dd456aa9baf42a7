#pragma once
#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleEventType.h"
#include "combat/battle/BattleMemory.h"
#include "combat/battle/GameRecorder.h"
#include "core/event/DelayEventGroup.h"
#include "core/event/IEventGroup.h"
#include "core/input/InputInstruct.h"
#include "combat/geometry/GizmosInfoGroup.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

class Avatar;
class AttackModelDatabase;
struct AttackModelConfig;
class AvatarPropertyConfig;
class BattleBehavior;
class BattleBehaviorConfig;
class EffectBaseConfig;
class SceneObject;
class VirtualArea;

// Drives the battle: each fixed step is one battle frame (input, events before, the battle
// step, delayed events, the hit combo, events after). It owns the battle, the battle bus and
// the delayed events, and builds the avatars it admits.
class BattleManager : public eng::Component {
public:
    using AvatarCallBack = std::function<void(Avatar*)>;

    static inline eng::Ref<BattleManager> instance;

    std::unique_ptr<BattleBase> m_battle;
    // The player's attack models, read at initialisation; none when the template is missing.
    std::shared_ptr<AttackModelDatabase> m_AttackModelDatabase;
    DelayEventGroup delayEventGroup;
    IEventGroup<BattleEventType> m_battleEventGroup;
    // What the player has just hit; kept across battle resets.
    BattleMemory m_BattleMemory;
    // The run tallies; made afresh at initialisation, re-armed at every player rebuild.
    std::unique_ptr<GameRecorder> m_GameRecorder;
    int32_t curHitCount = 0;
    // The combo count as it stood at the last combo update.
    int32_t lastFrameHitCount = 0;
    int32_t lastHitFrame = 0;
    // Special points when the player's current behaviour started.
    int32_t lastPlayerSP = 0;
    int32_t maxPlayerSP = 120;
    int32_t hitComboTotalDamage = 0;
    // The fairy companion of the current player, none without one.
    eng::Ref<SceneObject> PlayerFairy;
    // The one pending confirm action of the interact button.
    Action ConfirmFunc;
    // The battle area process started last (a task of this manager), 0 for none.
    uint64_t cProcessVirtualArea = 0;
    // The manager's own area, made on first need.
    eng::Ref<VirtualArea> m_VirtualArea_PostProcess;
    // Centre and range of the active battle area; range -1 for none.
    glm::vec4 virtualAreaInfo{0.f};
    // The pull-back runs only while true.
    bool virtualAreaRestrictEnable = false;
    // Timed debug drawings: aged in every fixed step (also while locked), drawn into the
    // frame's debug lines while they live.
    std::vector<std::unique_ptr<Geometry2D::GizmosInfoGroup>> m_GizmosGroup;

    // Initialises the drawing with objs and keeps it.
    void AddGizmosInfo(std::unique_ptr<Geometry2D::GizmosInfoGroup> group, const std::vector<std::any>& objs);
    // Ages every drawing by one battle frame and drops those whose duration is reached.
    void UpdateGizmosInfo();

    int32_t playerSP() const { return m_playerSP; }
    // Raises avatarSpConsume when lowered and avatarSpFull at the maximum (on the player's
    // bus), keeps at most maxPlayerSP, then raises OnPlayerSpChange.
    void SetPlayerSP(int32_t value);
    float SpPercent() const;
    float SpPercentLastTime() const;

    // Takes the battle, reads the attack-model database and starts the battle.
    void IniteBattle(std::unique_ptr<BattleBase> battle);
    // The database template's first configuration asset when it is an AttackModelDatabase.
    static std::shared_ptr<AttackModelDatabase> LoadAttackModelDatabase();
    // Every model of the loaded database, in order.
    void ForeachAttackModelDatabase(const std::function<void(const AttackModelConfig&)>& callBack) const;
    // Binds a new behaviour of every model with that id to input on the player and records the
    // model in the profile; false when no model has the id.
    bool AddBehaviorToPlayer(int id, InputInstruct input);
    // A new behaviour of the configuration bound to input on the player; none without a player.
    BattleBehavior* AddBehaviorToPlayer(const std::shared_ptr<BattleBehaviorConfig>& config, InputInstruct input);
    // Empties the battle for the next room or map and unlocks it.
    void ReSetBattle();
    // Every sound stopped, then the game-over music once at the effect volume.
    void DoGameOverProcess();
    // Locks the battle and destroys the current map and rooms; the battle's lists stay.
    void ClearAllScenes();
    void ClearBattleObject(bool ifClearPlayer);

    // Builds the avatar of an id of the avatar-value table at once; the callback gets it
    // (before the battle admits it) or none, and then why (when given) says what failed. A
    // model of the writable folder's pack without an agent and its avatar template gives way
    // to the shipped one.
    void AddAvatar(int avaID, AvatarCallBack callBack, std::string* why = nullptr);
    // The avatar of a row on a loaded model: made by the template of the model's agent, filled
    // from the row, then finished as below. The model is destroyed when no avatar comes of it.
    void CreateAvatar(const AvatarPropertyConfig& row, eng::Object* model, AvatarCallBack callBack);
    // Finishes a made avatar: the model goes under the manager on the avatar layer, the avatar
    // is bound to the model's agent, gets the common animation group and is handed over to the
    // battle for admission. An avatar that cannot be finished is destroyed.
    void CreateAvatar(std::unique_ptr<Avatar> avatar, eng::Object* model, AvatarCallBack callBack);
    // As AddAvatar, with the model loaded in the background on a task of the manager: when it
    // arrives onAssetsLoadOver (if given) gets it, then the avatar is made of it. An id without a
    // row calls back with none at once.
    void AddAvatarAsync(int avaID, std::function<void(eng::Object*)> onAssetsLoadOver, AvatarCallBack callBack);
    // Once the fairy has been freed: the fairy companion joins the battle (started at once) as
    // PlayerFairy and the callback, if given, gets it. Nothing before that.
    void AddFairy(std::function<void(SceneObject*)> callBack);
    // Hands the object over to the battle: the object, alive until the battle removes it, or none
    // (the object destroyed) without a battle.
    template <typename T>
    T* AddSceneObject(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        return AdoptSceneObject(std::move(obj)) ? raw : nullptr;
    }
    // An object the battle owns already, added again (kept once).
    void AddSceneObject(SceneObject* obj);
    // A new effect of the configuration queued on the player (a second copy of one the player
    // carries raises its level); 0.4 battle seconds later "PropertyUp" shows at the player for
    // 2 s, following it. Nothing without a player.
    void AddEffectToPlayer(const std::shared_ptr<EffectBaseConfig>& config);
    void DestroyEngineObject(eng::Object* go);
    bool AdoptSceneObject(std::unique_ptr<SceneObject> obj);

    // False while another confirm action is pending; otherwise it becomes pending and the
    // display shows the interact prompt at posWS.
    bool EnableInteractiveInterface(Action action, glm::vec3 posWS, const std::string& label);
    // Withdraws the pending action when it equals this one and the prompt exists.
    bool DisableInteractiveInterface(const Action& action);

    // The engine's time scale.
    void SetTotalTime(float timescale);
    // After each rendered frame calls back with the share of totalTime (engine time) passed,
    // until it is 1; nothing for less than a battle frame's time.
    void SmoothDoSomething(float totalTime, Delegate<float> callBack);

    // The hit combo, once per battle frame.
    void UpdateHitCount();
    // ---- battle area and placement ----
    // Opens an area at an entrance: over the registered area when there is one, else over the
    // manager's own area (range 25), which always switches itself off at the end.
    void DoVirtualAreaProcessOpen(glm::vec3 center, Action callback, bool ifEndClose);
    // Closes the area toward center.
    void DoVirtualAreaProcessClose(glm::vec3 center, Action callback);
    // Stops the running process and starts one on the manager's own area (the area given is
    // not used).
    void DoVirtualAreaProcess(VirtualArea* area, glm::vec3 beginCenter, glm::vec3 endCenter,
                              float beginRange, float endRange, float duration, Action callback, bool ifEndClose);
    // Puts the target back onto the battle area's sphere when it is outside.
    void UpdateVirtualAreaRestrict(eng::Transform* target);
    // Places the player avatar at pos: moved at once, then faded in with the input and the body
    // held; yAngle is the facing yaw in degrees.
    void RefreshPlayerPos(glm::vec3 pos, bool ifRefreshEffect, const std::string& portalSound, float yAngle,
                          Action callback);
    void SetCameraTouchRotateState(bool allwoTouchRotate);
    void SetCameraEularangle(float angle);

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
    VirtualArea* OwnArea();
    int32_t m_playerSP = 0;
    int m_gizmoPass = 0;
};
