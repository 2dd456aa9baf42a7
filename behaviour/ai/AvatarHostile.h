#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"

class Avatar;

// One entry of an avatar's hostility list: an enemy it knows and how hostile it is to it. The
// value grows over time (faster when the enemy is near), jumps when that enemy hits the owner
// and drops when the owner starts an action while that enemy is its target. The entry listens
// on the owner's own bus from its creation until Release.
class AvatarHostile : public eng::Tracked {
public:
    // The ceiling of every value.
    static constexpr float maxHostileValue = 100.f;

    AvatarHostile(Avatar* hostile, Avatar* myself);
    AvatarHostile(const AvatarHostile&) = delete;
    AvatarHostile& operator=(const AvatarHostile&) = delete;
    ~AvatarHostile() override;

    float _hostileValue = 0.f;
    eng::Ref<Avatar> m_myselfAvatar;
    eng::Ref<Avatar> m_hostileAvatar;

    Avatar* hostileAvatar() const { return m_hostileAvatar.get(); }
    float hostileValue() const { return _hostileValue; }
    // Not clamped: the next update or handler clamps it.
    void hostileValue(float v) { _hostileValue = v; }
    // Straight distance between the two avatars; 999999 without the enemy.
    float hostileAvatarDistance() const;

    // Once per owner update while the enemy is active: the owner's up speed beside the enemy,
    // blending into its down speed at the balance distance and beyond.
    void OnUpdate();
    // Unsubscribes from the owner's bus; the AI calls it when it drops the entry.
    void Release();

    // avatarBeHitted: infos[0] is the avatar that hit the owner; +50 when it is this enemy.
    void OnBeAttacked(EventInfos& infos);
    // behaviorBegin: -100 when this enemy is the owner's current target.
    void OnDoAttack(EventInfos& infos);

private:
    void add(float delta);
};
