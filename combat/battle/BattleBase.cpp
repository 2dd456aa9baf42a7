#include "combat/battle/BattleBase.h"

#include "combat/avatar/Avatar.h"

bool BattleBase::Visits(const Avatar& a) {
    return a.isActive && a.m_agent && a.curState != SceneObjectState::needRemove;
}

bool BattleBase::Visits(const SceneObject& o) { return o.curState == SceneObjectState::active && o.m_go; }

BattleBase::Walk::~Walk() {
    if (--b.m_walks == 0) b.m_retired.clear();
}
