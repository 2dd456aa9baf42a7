#pragma once
#include "behaviour/clip/HitRecordTable.h"
#include "core/event/EventCallBack.h"
#include "effects/magic/MagicBallToken.h"

#include <memory>

class ColliderObjectAgent;
class MagicBall_Physic;

// A thrown ball moved by the physics world: its visual gets a sphere collider and a rigid body
// (vertical position frozen); a contact with an avatar of another camp is a hit and ends it; an
// end by time or distance explodes.
class MagicBall_PhysicToken : public MagicBallToken {
public:
    float force = 2.f;
    float range = 1.f;
    float boomRange = 2.f;
    float mass = 20.f;
    float drag = 0.001f;
    float angularDrag = 0.001f;
    bool useGravity = true;
    std::shared_ptr<MagicBall_Physic> m_info;
    std::string effectBeginPath;
    std::string effectEndPath;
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
