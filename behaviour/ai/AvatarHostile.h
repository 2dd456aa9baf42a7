#pragma once
#include "engine/object/Ref.h"

class Avatar;

// One entry of an avatar's hostility list: an enemy it knows and how hostile it is to it.
class AvatarHostile {
public:
    // The ceiling of every value.
    static constexpr float maxHostileValue = 100.f;

    AvatarHostile(Avatar* hostile, Avatar* myself);
    AvatarHostile(const AvatarHostile&) = delete;
    AvatarHostile& operator=(const AvatarHostile&) = delete;
    ~AvatarHostile();

    float _hostileValue = 0.f;
    eng::Ref<Avatar> m_myselfAvatar;
    eng::Ref<Avatar> m_hostileAvatar;

    Avatar* hostileAvatar() const { return m_hostileAvatar.get(); }
    float hostileValue() const { return _hostileValue; }
    // Not clamped.
    void hostileValue(float v) { _hostileValue = v; }
    // Straight distance between the two avatars; 999999 without the enemy.
    float hostileAvatarDistance() const;

    // Once per owner update while the enemy is active.
    void OnUpdate();
    // When the list drops the entry.
    void Release();
};
