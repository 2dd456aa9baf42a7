/*
 * Registers the marker under its template name and reads the two fields by which the scene
 * launcher sorts and spawns avatars.
 */
#include "run/launcher/AvatarSpawnPoint.h"

#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"

ENG_REGISTER_COMPONENT(AvatarSpawnPoint, "AvatarSpawnPoint");

void AvatarSpawnPoint::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("avatarID", avatarID);
    f.get("hostileToPlayer", hostileToPlayer);
}
