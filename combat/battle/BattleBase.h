#pragma once
#include "combat/battle/BattleTime.h"
#include "combat/battle/GameDifficulty.h"
#include "combat/scene/Camp.h"
#include "core/battle/BattleClock.h"

#include <functional>
#include <memory>
#include <vector>

class Avatar;
class SceneObject;

// The container of everything that fights. The battle owns its scene objects and avatars
// (shared: an avatar added twice is held twice) and drops them when they are removed.
class BattleBase : public BattleTime {
public:
    // Seconds per battle frame (the battle clock's): the engine's fixed step, read once.
    static inline float& battleSyetemFrameRate = BattleClock::battleSyetemFrameRate;
    static constexpr int layer_avatar = 8;
    static constexpr int layer_lightStage = 9;

    std::vector<std::shared_ptr<SceneObject>> m_sceneObjectList;
    std::vector<std::shared_ptr<SceneObject>> m_sceneObjectBuffer;
    std::vector<std::shared_ptr<Avatar>> m_avatarObjectList;
    std::vector<std::shared_ptr<SceneObject>> dirtySceneObjectList;
    GameDifficulty m_gameDifficulty = GameDifficulty::Easy;
    bool ifLocked = false;

    virtual void OnStart() = 0;
    virtual void BattleSystemUpdate() = 0;
    virtual void OnUpdate() = 0;
    virtual void AddAvatar(std::shared_ptr<Avatar> avatar) = 0;
    virtual void AddSceneObject(std::shared_ptr<SceneObject> obj) = 0;
    virtual void OnDisable() = 0;

    // Active avatars that have their agent and are not marked for removal (Visits).
    void ForeachAvatar(const std::function<void(Avatar*)>& callBack) const;
    static bool Visits(const Avatar& a);
    void ForeachAllAvatar(const std::function<void(Avatar*)>& callBack) const;
    // Active scene objects that have their model.
    void ForeachSceneObject(const std::function<void(SceneObject*)>& callBack) const;
    void ForeachAllSceneObject(const std::function<void(SceneObject*)>& callBack) const;
};
