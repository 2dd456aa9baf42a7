#include "combat/agent/KernoAvatarAgent.h"

#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"

namespace KernoAgentSpace {

ENG_REGISTER_COMPONENT(KernoAvatarAgent, "KernoAvatarAgent");

void KernoAvatarAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("avatarAttackRange", avatarAttackRange);
}

} // namespace KernoAgentSpace
