/*
 * Ties an area's life to the area stack: enabling adds it, disabling removes it, and update
 * publishes it while its flag is up.
 */
#include "render/area/VirtualArea_PostProcess.h"

#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"
#include "render/area/VirtualArea_PostProcessManager.h"

ENG_REGISTER_COMPONENT(VirtualArea_PostProcess, "VirtualArea_PostProcess");

void VirtualArea_PostProcess::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("range", range);
}

void VirtualArea_PostProcess::onEnable() {
    ifEnable = true;
    VirtualArea_PostProcessManager::Instance().AddArea(this);
}

void VirtualArea_PostProcess::onDisable() { VirtualArea_PostProcessManager::Instance().RemoveArea(this); }

void VirtualArea_PostProcess::update() {
    // The centre goes in xyz and the range in w, read afresh each frame so that a moving or
    // gliding area is followed.
    if (ifEnable) eng::ShaderGlobals::setVector(VirtualArea_PostProcessManager::kShaderInfo, glm::vec4(Pos(), range));
}
