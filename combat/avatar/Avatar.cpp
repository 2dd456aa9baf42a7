#include "combat/avatar/Avatar.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/battle/BattleTool.h"

Avatar::Avatar() : m_property(std::make_unique<AvatarProperty>()) {}

KernoAgentSpace::KernoAvatarAgent* Avatar::agent() const { return m_agent.get(); }

glm::vec3 Avatar::position() const {
    auto* a = m_agent.get();
    return a && a->object() ? a->object()->transform().position() : glm::vec3(0.f);
}

void Avatar::setPosition(const glm::vec3& p) {
    if (auto* a = m_agent.get())
        if (a->object()) a->object()->transform().setPosition(p);
}

glm::vec3 Avatar::forward() const {
    auto* a = m_agent.get();
    return a && a->object() ? a->object()->transform().forward() : glm::vec3(0.f, 0.f, 1.f);
}

void Avatar::InitializeAvatar(KernoAgentSpace::KernoAvatarAgent* agent, eng::Object* go,
                              const std::function<void(Avatar*)>& callBack) {
    m_agent = agent;
    m_go = go;
    if (agent) agent->avatar = this;
    if (callBack) callBack(this);
}

void Avatar::AvatarAwake() {
    BattleTool::Instance().m_IEventGroup.Dispatch(AvatarBattleEventType::AvatarUIActive, EventInfos{this});
}

void Avatar::OnAvatarDisable() {}

