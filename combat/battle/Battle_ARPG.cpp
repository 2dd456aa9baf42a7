/*
 * Runs the battle one step at a time and answers target searches over its avatars. Incoming
 * objects wait in two buffers. A step moves them into the live lists, updates avatars and then
 * scene objects, and last takes out what is marked for removal or has lost its engine object. The
 * buffers and lists hold plain pointers to objects taken in through Adopt and given up through
 * Release, so a pointer has to leave the live lists before its object is released. Callbacks may
 * add objects at any point, which is why the buffers and lists are moved or copied before being
 * walked.
 */
#include "combat/battle/Battle_ARPG.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/input/ExternalInput.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/object/Transform.h"
#include "core/display/BattleDisplay.h"

#include <algorithm>

namespace {
// Takes out one match at most and does nothing when there is none, so an avatar listed twice needs
// two calls; the removal pass makes them because it collects one entry per listing.
template <typename T>
void eraseFirst(std::vector<T*>& list, const SceneObject* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
}
} // namespace

// startFrame is an engine frame number, while currentFrame counts battle steps, so the two drift
// apart while the battle is locked.
void Battle_ARPG::OnStart() {
    int frame = static_cast<int>(eng::Time::frameCount());
    startFrame = frame;
    BattleTool::Instance().startFrame = frame;
}

void Battle_ARPG::OnUpdate() {
    if (!ifLocked) BattleSystemUpdate();
}

void Battle_ARPG::BattleSystemUpdate() {
    ExternalInput::Instance().UpdateFrameInstruct();

    // Published before anything wakes or updates, so code that reads the count through BattleTool
    // during the step sees this step's number.
    ++currentFrame;
    BattleTool::Instance().currentFrame = currentFrame;

    // The buffer is emptied before the walk because AvatarAwake may add avatars; those land in the
    // fresh buffer and wait for the next step instead of disturbing this loop.
    auto avatars = std::move(m_avatarObjectListBuffer);
    m_avatarObjectListBuffer.clear();
    for (Avatar* a : avatars) {
        if (!a) continue;
        // Listed before it wakes, so m_avatarObjectList already holds the avatar while AvatarAwake
        // runs.
        m_avatarObjectList.push_back(a);
        a->AvatarAwake();
    }
    auto objects = std::move(m_sceneObjectBuffer);
    m_sceneObjectBuffer.clear();
    // No start call here, unlike the avatars above: Admit already ran OnStart when the object was
    // buffered.
    for (SceneObject* o : objects)
        if (o) m_sceneObjectList.push_back(o);
    dirtySceneObjectList.clear();

    BattleManager* manager = BattleManager::instance.get();
    ForeachAvatar([manager](Avatar* a) {
        if (manager && a->ObjectCamp() != Camp::APC) manager->UpdateVirtualAreaRestrict(&a->agent()->transform());
        a->OnUpdate();
    });
    ForeachSceneObject([](SceneObject* o) {
        // An object marked during this step is not updated after that.
        if (o->curState == SceneObjectState::active) o->OnUpdate();
    });

    // Collected after both update walks, so a mark set during this step takes effect in the same
    // step. An object whose engine side has gone is removed too, even if nobody marked it.
    for (size_t i = 0; i < m_avatarObjectList.size(); ++i) {
        Avatar* a = m_avatarObjectList[i];
        if (a && (a->curState == SceneObjectState::needRemove || !a->m_agent)) dirtySceneObjectList.push_back(a);
    }
    for (size_t i = 0; i < m_sceneObjectList.size(); ++i) {
        SceneObject* o = m_sceneObjectList[i];
        if (o && (o->curState == SceneObjectState::needRemove || !o->m_go)) dirtySceneObjectList.push_back(o);
    }

    // Walks a copy, since OnDisable may run code that touches the member list.
    auto dirty = dirtySceneObjectList;
    for (SceneObject* o : dirty) {
        eraseFirst(m_sceneObjectList, o);
        o->OnDisable();
        if (eng::Object* go = o->m_go.get()) {
            if (BattleManager* m = BattleManager::instance.get()) m->DestroyEngineObject(go);
            else eng::Object::destroy(go);
        }
        // The collected entries mix both kinds, and the cast tells which of them also stand in the
        // avatar list. It needs a live object, so it has to come before Release.
        if (dynamic_cast<Avatar*>(o)) eraseFirst(m_avatarObjectList, o);
    }
    // Destroy the removed objects now rather than at the next step (each once, an avatar listed
    // twice as well); their handles read dead from here on.
    dirtySceneObjectList.clear();
    // Sorting by address puts repeats side by side, which std::unique needs: {A, B, A} becomes {A,
    // A, B} and then {A, B}.
    std::sort(dirty.begin(), dirty.end());
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    Release(dirty);
}

void Battle_ARPG::AddAvatar(std::unique_ptr<Avatar> avatar) {
    if (avatar) m_avatarObjectListBuffer.push_back(static_cast<Avatar*>(Adopt(std::move(avatar))));
}

// Queues again an avatar the battle already owns. It gets a further list entry and another
// AvatarAwake at the next step; a foreign avatar is refused, because the lists may only name owned
// objects.
void Battle_ARPG::AddAvatar(Avatar* avatar) {
    if (!avatar) return;
    if (!Owns(avatar)) {
        eng::logError("Battle_ARPG.AddAvatar: {} is not this battle's", avatar->c_Name);
        return;
    }
    m_avatarObjectListBuffer.push_back(avatar);
}

void Battle_ARPG::AddSceneObject(std::unique_ptr<SceneObject> obj) {
    if (obj) Admit(Adopt(std::move(obj)));
}

void Battle_ARPG::AddSceneObject(SceneObject* obj) {
    if (!obj) return;
    if (!Owns(obj)) {
        eng::logError("Battle_ARPG.AddSceneObject: {} is not this battle's", obj->c_Name);
        return;
    }
    Admit(obj);
}

// Pushed before OnStart, so an object that adds itself again while starting is found in the buffer
// and is not started twice.
void Battle_ARPG::Admit(SceneObject* obj) {
    auto named = [obj](const std::vector<SceneObject*>& list) { return std::find(list.begin(), list.end(), obj) != list.end(); };
    if (named(m_sceneObjectBuffer) || named(m_sceneObjectList)) return;
    m_sceneObjectBuffer.push_back(obj);
    obj->OnStart();
}

// Both lists are emptied before their callbacks run, so code called from a disabling object no
// longer finds its neighbours there.
void Battle_ARPG::OnDisable() {
    auto avatars = std::move(m_avatarObjectList);
    m_avatarObjectList.clear();
    for (Avatar* a : avatars) {
        if (!a) continue;
        a->OnAvatarDisable();
        if (auto* agent = a->agent())
            if (eng::Object* go = agent->object()) eng::Object::destroy(go);
    }
    auto objects = std::move(m_sceneObjectList);
    m_sceneObjectList.clear();
    for (SceneObject* o : objects) {
        if (!o) continue;
        o->OnDisable();
        if (eng::Object* go = o->m_go.get()) eng::Object::destroy(go);
    }
    // Those the buffers still name stay for the next step; disabled from inside a visitor, the
    // rest wait for the walk to end.
    dirtySceneObjectList.clear();
    // Released only after both walks, since the OnDisable of a later object may still reach an
    // earlier one.
    Release(avatars);
    Release(objects);
    if (BattleDisplay* hud = BattleDisplay::Instance()) hud->ClearUIEvent();
}

// ---- target queries ----

namespace {
bool counts(const Avatar* a) { return !a->ifDead(); }
} // namespace

// The position is written for every counted avatar, while the result only turns true. With a range
// of 10 and enemies at 4 and then 15, it returns true with the position of the one at 15.
bool Battle_ARPG::IFEnemyInSide(Avatar* caster, glm::vec3& tragetPos) const {
    tragetPos = glm::vec3(0.f);
    if (!caster) return false;
    bool found = false;
    glm::vec3 from = caster->position();
    float range = caster->m_property->avatarViewRange;
    ForeachAvatar([&](Avatar* a) {
        if (!counts(a) || a->ObjectCamp() == caster->ObjectCamp()) return;
        tragetPos = a->position();
        if (glm::distance(from, tragetPos) <= range) found = true;
    });
    return found;
}

bool Battle_ARPG::IFEnemyInSide(Avatar* caster, Avatar*& target) const {
    target = nullptr;
    if (!caster) return false;
    bool found = false;
    glm::vec3 from = caster->position();
    float range = caster->m_property->avatarViewRange;
    ForeachAvatar([&](Avatar* a) {
        if (!counts(a) || !caster->IfEnemy(a->ObjectCamp())) return;
        target = a;
        if (glm::distance(from, a->position()) <= range) found = true;
    });
    return found;
}

// An avatar without an agent has reach 0, so it counts as attacking only at the caster's exact
// position.
bool Battle_ARPG::IFEnemyAttackInSide(Avatar* caster, glm::vec3& tragetPos) const {
    tragetPos = glm::vec3(0.f);
    if (!caster) return false;
    bool found = false;
    glm::vec3 from = caster->position();
    ForeachAvatar([&](Avatar* a) {
        if (!counts(a) || a->ObjectCamp() == caster->ObjectCamp()) return;
        tragetPos = a->position();
        float range = a->agent() ? a->agent()->avatarAttackRange : 0.f;
        if (glm::distance(from, tragetPos) <= range) found = true;
    });
    return found;
}

// Hostility is asked of the candidate, not of the caster, and nothing else keeps the caster out of
// its own search. Distances 5, 3, 3 lower the bound to 3, and the third avatar wins because of the
// <= test. Null when nobody qualifies.
Avatar* Battle_ARPG::GetNearestEnemy(glm::vec3 pos, Camp casterCamp) const {
    Avatar* best = nullptr;
    float bound = 999999.f;
    ForeachAvatar([&](Avatar* a) {
        if (!counts(a) || !a->IfEnemy(casterCamp)) return;
        float d = glm::distance(pos, a->position());
        if (d <= bound) {
            bound = d;
            best = a;
        }
    });
    return best;
}

// Distance includes height, but direction does not. With forward (0,0,1), an offset of (3,0,4)
// lies at 5 with a dot product of 0.8 and passes; (4,0,3) gives 0.6 and fails; (3,12,4) is 13 away
// and fails on distance. forward is used as given, so it must be a level unit vector for 0.7071 to
// mean 45 degrees to either side.
Avatar* Battle_ARPG::GetViewNearestEnemy(glm::vec3 pos, glm::vec3 forward, Camp casterCamp) const {
    Avatar* best = nullptr;
    float bound = 999999.f;
    ForeachAvatar([&](Avatar* a) {
        if (!counts(a) || !a->IfEnemy(casterCamp)) return;
        glm::vec3 p = a->position();
        float d = glm::distance(pos, p);
        if (d > 9.f) return;
        glm::vec3 flat = p - pos;
        flat.y = 0.f;
        if (glm::dot(eng::safeNormalize(flat), forward) <= 0.7071f) return;
        if (d <= bound) {
            bound = d;
            best = a;
        }
    });
    return best;
}

// Here height counts in the direction as well. A larger angleRange narrows the cone: 0.5 admits
// less than 60 degrees to either side, and a candidate exactly on the edge is refused.
Avatar* Battle_ARPG::GetViewNearestEnemy(Avatar* caster, float distance, float angleRange, Camp casterCamp) const {
    if (!caster) return nullptr;
    Avatar* best = nullptr;
    float bound = 999999.f;
    glm::vec3 from = caster->position();
    glm::vec3 fwd = caster->forward();
    ForeachAvatar([&](Avatar* a) {
        if (!counts(a) || !a->IfEnemy(casterCamp)) return;
        glm::vec3 p = a->position();
        float d = glm::distance(from, p);
        if (d > distance) return;
        if (glm::dot(fwd, eng::safeNormalize(p - from)) <= angleRange) return;
        if (d <= bound) {
            bound = d;
            best = a;
        }
    });
    return best;
}
