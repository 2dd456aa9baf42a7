#pragma once
#include "engine/object/Object.h"

// A marker of a scene template: the avatar of the avatar-value table's avatarID stands here
// when the scene's battle starts. One hostile to the player comes once the player stands,
// with the player as its enemy; the others come before the player.
// Template fields: "avatarID", "hostileToPlayer".
class AvatarSpawnPoint : public eng::Component {
public:
    int avatarID = 0;
    bool hostileToPlayer = false;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
