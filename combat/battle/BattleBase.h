#pragma once
#include "combat/battle/BattleTime.h"
#include "combat/battle/GameDifficulty.h"
#include "combat/scene/Camp.h"
#include "core/battle/BattleClock.h"

#include <memory>
#include <vector>

class Avatar;
class SceneObject;

// The container of everything that fights. The battle owns each of its scene objects and
// avatars once (m_owned) from the Add that hands it over until the end of the step that takes it
// out of the last list naming it; the lists and buffers name objects by raw pointer (an avatar
// added twice is named twice and updated twice, and destroyed once).
class BattleBase : public BattleTime {
public:
    // Seconds per battle frame (the battle clock's): the engine's fixed step, read once.
    static inline float& battleSyetemFrameRate = BattleClock::battleSyetemFrameRate;
    static constexpr int layer_avatar = 8;
    static constexpr int layer_lightStage = 9;

    std::vector<SceneObject*> m_sceneObjectList;
    std::vector<SceneObject*> m_sceneObjectBuffer;
    std::vector<Avatar*> m_avatarObjectList;
    std::vector<Avatar*> m_avatarObjectListBuffer;
    std::vector<SceneObject*> dirtySceneObjectList;
    GameDifficulty m_gameDifficulty = GameDifficulty::Easy;
    bool ifLocked = false;

    virtual void OnStart() = 0;
    virtual void BattleSystemUpdate() = 0;
    virtual void OnUpdate() = 0;
    // Hands the avatar over to the battle.
    virtual void AddAvatar(std::unique_ptr<Avatar> avatar) = 0;
    // One more entry for an avatar this battle already owns; any other is refused (logged).
    virtual void AddAvatar(Avatar* avatar) = 0;
    // Hands the object over to the battle.
    virtual void AddSceneObject(std::unique_ptr<SceneObject> obj) = 0;
    // An object this battle already owns, added again; any other is refused (logged).
    virtual void AddSceneObject(SceneObject* obj) = 0;
    virtual void OnDisable() = 0;

    // The visitors walk the live lists by index, so a callback may add or remove: additions
    // wait in the buffers and removals for the end of the step, and a battle disabled during a
    // walk keeps its objects until the walk is over.
    // Active avatars that have their agent and are not marked for removal (Visits).
    template <typename Fn>
    void ForeachAvatar(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_avatarObjectList.size(); ++i)
            if (Avatar* a = m_avatarObjectList[i]; a && Visits(*a)) fn(a);
    }
    static bool Visits(const Avatar& a);
    template <typename Fn>
    void ForeachAllAvatar(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_avatarObjectList.size(); ++i)
            if (Avatar* a = m_avatarObjectList[i]) fn(a);
    }
    // Active scene objects that have their model.
    template <typename Fn>
    void ForeachSceneObject(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_sceneObjectList.size(); ++i)
            if (SceneObject* o = m_sceneObjectList[i]; o && Visits(*o)) fn(o);
    }
    template <typename Fn>
    void ForeachAllSceneObject(Fn&& fn) const {
        Walk walk(*this);
        for (size_t i = 0; i < m_sceneObjectList.size(); ++i)
            if (SceneObject* o = m_sceneObjectList[i]) fn(o);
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

    BattleBase();
    virtual ~BattleBase();

    // Owned by this battle (and not yet destroyed).
    bool Owns(const SceneObject* o) const;

protected:
    // Takes the object over; the raw pointer stays valid until it is released.
    SceneObject* Adopt(std::unique_ptr<SceneObject> o);
    // Destroys each owned object of these that no list or buffer names any more, once (during a
    // walk, when the walk ends).
    template <typename O>
    void Release(const std::vector<O*>& objects) {
        for (O* o : objects) ReleaseOne(o);
    }
    // A walk is running: objects released now are kept in m_retired until it ends.
    bool Walking() const { return m_walks > 0; }

private:
    static bool Visits(const SceneObject& o);
    bool Listed(const SceneObject* o) const;
    void ReleaseOne(const SceneObject* o);

    std::vector<std::unique_ptr<SceneObject>> m_owned;
    mutable int m_walks = 0;
    mutable std::vector<std::unique_ptr<SceneObject>> m_retired;
};
