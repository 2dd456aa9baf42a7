#pragma once
#include "combat/battle/BattleTime.h"
#include "combat/battle/GameDifficulty.h"
#include "combat/scene/Camp.h"
#include "core/battle/BattleClock.h"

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

    // The visitors walk the live lists by index, so a callback may add or remove: additions
    // wait in the buffers and removals for the end of the step, and a battle disabled during a
    // walk keeps its objects until the walk is over.
    // Active avatars that have their agent and are not marked for removal (Visits).
    template <typename Fn>
    void ForeachAvatar(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_avatarObjectList.size(); ++i)
            if (Avatar* a = m_avatarObjectList[i].get(); a && Visits(*a)) fn(a);
    }
    static bool Visits(const Avatar& a);
    template <typename Fn>
    void ForeachAllAvatar(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_avatarObjectList.size(); ++i)
            if (Avatar* a = m_avatarObjectList[i].get()) fn(a);
    }
    // Active scene objects that have their model.
    template <typename Fn>
    void ForeachSceneObject(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_sceneObjectList.size(); ++i)
            if (SceneObject* o = m_sceneObjectList[i].get(); o && Visits(*o)) fn(o);
    }
    template <typename Fn>
    void ForeachAllSceneObject(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_sceneObjectList.size(); ++i)
            if (SceneObject* o = m_sceneObjectList[i].get()) fn(o);
    }

    // A walk of the lists by index with raw pointers, as the visitors make: while one lasts, the
    // objects a disabled battle lets go of are kept until it ends. A loop of its own over the
    // lists holds one instead of copying the owners.
    struct Walk {
        const BattleBase& b;
        explicit Walk(const BattleBase& battle) : b(battle) { ++b.m_walks; }
        ~Walk();
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    };

protected:
    // A walk is running: objects let go of now are kept in m_retired until it ends.
    bool Walking() const { return m_walks > 0; }
    template <typename O>
    void Retire(std::vector<std::shared_ptr<O>>& objects) {
        if (!Walking()) return;
        for (auto& o : objects)
            if (o) m_retired.push_back(std::move(o));
    }

private:
    static bool Visits(const SceneObject& o);

    mutable int m_walks = 0;
    mutable std::vector<std::shared_ptr<SceneObject>> m_retired;
};
