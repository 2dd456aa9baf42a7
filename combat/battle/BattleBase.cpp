#include "combat/battle/BattleBase.h"

#include "combat/avatar/Avatar.h"

// The visitors walk the live lists by index and hold each entry while it is visited, so a
// callback may add, remove or clear without invalidating the walk.
void BattleBase::ForeachAvatar(const std::function<void(Avatar*)>& callBack) const {
    for (size_t i = 0; i < m_avatarObjectList.size(); ++i) {
        std::shared_ptr<Avatar> a = m_avatarObjectList[i];
        if (!a || !Visits(*a)) continue;
        callBack(a.get());
    }
}

bool BattleBase::Visits(const Avatar& a) {
    return a.isActive && a.m_agent && a.curState != SceneObjectState::needRemove;
}

void BattleBase::ForeachAllAvatar(const std::function<void(Avatar*)>& callBack) const {
    for (size_t i = 0; i < m_avatarObjectList.size(); ++i) {
        std::shared_ptr<Avatar> a = m_avatarObjectList[i];
        if (a) callBack(a.get());
    }
}

void BattleBase::ForeachSceneObject(const std::function<void(SceneObject*)>& callBack) const {
    for (size_t i = 0; i < m_sceneObjectList.size(); ++i) {
        std::shared_ptr<SceneObject> o = m_sceneObjectList[i];
        if (!o || o->curState != SceneObjectState::active || !o->m_go) continue;
        callBack(o.get());
    }
}

void BattleBase::ForeachAllSceneObject(const std::function<void(SceneObject*)>& callBack) const {
    for (size_t i = 0; i < m_sceneObjectList.size(); ++i) {
        std::shared_ptr<SceneObject> o = m_sceneObjectList[i];
        if (o) callBack(o.get());
    }
}
