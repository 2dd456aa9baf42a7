#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "core/event/EventCallBack.h"
#include "effects/magic/MagicBallToken.h"
#include "effects/magic/MagicBall_Physic.h"

#include <memory>

class ColliderObjectAgent;
class MagicBall_Physic;

// A thrown ball moved by the physics world: its visual gets a sphere collider and a rigid body
// (vertical position frozen); a contact with an avatar of another camp is a hit and ends it; an
// end by time or distance explodes.
class MagicBall_PhysicToken : public MagicBallToken, public MagicBall_PhysicSettings {
public:
    std::shared_ptr<MagicBall_Physic> m_info;
    eng::Ref<ColliderObjectAgent> m_agent;
    // Count hit rule: hits per avatar, and the update count of the last hit.
    HitRecordTable hitDic;
    int lastHitFrame = 0;

    void ApplyConfigInfo(MagicBallBase& myConfig) override;
    void OnTokenStart() override {}
    bool OnTokenUpdate() override { return true; }
    void OnTokenEnd() override {}
    // The end visual, the explosion, then the end.
    void OnOutOfDistance() override;

    // A collision contact: [avatar agent, eng::Contact]. Ignored once the token has ended.
    void HitProcess(EventInfos& objs);
    // The count hit rule, avatarBeHitted and the effects; nothing for the caster's camp.
    bool HitProcess(Avatar* hit_avatar);

private:
    void SetUpBody();
    // Stops listening to the visual's contacts.
    void Release();
};
