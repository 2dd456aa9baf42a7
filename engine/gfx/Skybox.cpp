/*
 * Registers the skybox component and loads its material by name; an absent or empty name leaves
 * the material as it was.
 */
#include "engine/gfx/Skybox.h"

#include "engine/gfx/Material.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

namespace eng {

ENG_REGISTER_COMPONENT(Skybox, "Skybox");

void Skybox::load(const nlohmann::json& fields, TemplateContext& ctx) {
    const Fields f(fields, ctx.name);
    std::string name;
    if (f.get("material", name) && !name.empty()) material = Material::load(name);
}

} // namespace eng
