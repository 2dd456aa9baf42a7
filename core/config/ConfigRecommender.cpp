/*
 * Fills the asset list from the component's template fields; its shared pointers keep those assets
 * alive.
 */
#include "core/config/ConfigRecommender.h"

#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(ConfigRecommender, "ConfigRecommender");

void ConfigRecommender::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("ConfigList", ConfigList);
}
