#include "behaviour/ai/AvatarHostile.h"

#include "combat/avatar/Avatar.h"

#include <glm/glm.hpp>

AvatarHostile::AvatarHostile(Avatar* hostile, Avatar* myself) : m_myselfAvatar(myself), m_hostileAvatar(hostile) {}

AvatarHostile::~AvatarHostile() = default;

float AvatarHostile::hostileAvatarDistance() const {
    Avatar* enemy = m_hostileAvatar.get();
    Avatar* self = m_myselfAvatar.get();
    if (!enemy || !self) return 999999.f;
    return glm::length(enemy->position() - self->position());
}

// The value keeps still: ageing and the hit and attack reactions belong to the hostility rules.
void AvatarHostile::OnUpdate() {}

void AvatarHostile::Release() {}
