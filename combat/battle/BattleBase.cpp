/*
 * Owns the battle's objects and decides when each is destroyed. Adopt stores the owner, and
 * ReleaseOne gives it up once no list or buffer names the object, parking it in m_retired while a
 * walk is running.
 */
#include "combat/battle/BattleBase.h"

#include "combat/avatar/Avatar.h"

#include <algorithm>

bool BattleBase::Visits(const Avatar& a) {
    // An avatar is skipped only for needRemove, whereas a scene object must be in the active
    // state.
    return a.isActive && a.m_agent && a.curState != SceneObjectState::needRemove;
}

bool BattleBase::Visits(const SceneObject& o) { return o.curState == SceneObjectState::active && o.m_go; }

BattleBase::Walk::~Walk() {
    // Walks can nest, so the last one to end destroys the parked objects.
    if (--b.m_walks == 0) b.m_retired.clear();
}

BattleBase::BattleBase() = default;
BattleBase::~BattleBase() = default;

bool BattleBase::Owns(const SceneObject* o) const {
    return o && std::any_of(m_owned.begin(), m_owned.end(), [o](const auto& p) { return p.get() == o; });
}

SceneObject* BattleBase::Adopt(std::unique_ptr<SceneObject> o) {
    SceneObject* raw = o.get();
    if (raw) m_owned.push_back(std::move(o));
    return raw;
}

bool BattleBase::Listed(const SceneObject* o) const {
    auto names = [o](const auto& list) { return std::find(list.begin(), list.end(), o) != list.end(); };
    return names(m_sceneObjectList) || names(m_sceneObjectBuffer) || names(m_avatarObjectList) ||
           names(m_avatarObjectListBuffer);
}

void BattleBase::ReleaseOne(const SceneObject* o) {
    // An object named twice survives until its last entry is gone.
    if (!o || Listed(o)) return;
    auto it = std::find_if(m_owned.begin(), m_owned.end(), [o](const auto& p) { return p.get() == o; });
    if (it == m_owned.end()) return;
    // Leaves m_owned before it is destroyed, so Owns already answers false during its destructor.
    std::unique_ptr<SceneObject> gone = std::move(*it);
    m_owned.erase(it);
    // A walk still holds raw pointers: keep the object until it ends.
    if (Walking()) m_retired.push_back(std::move(gone));
}
