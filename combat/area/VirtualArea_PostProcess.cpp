/*
 * Keeps the area stack in step with the enabled state of each area component. Enabling pushes and
 * disabling removes, and both refresh only after the stack has changed, so the refresh sees the
 * new top.
 */
#include "combat/area/VirtualArea_PostProcess.h"

#include "engine/object/Template.h"
#include "engine/resource/ConfigAsset.h"
#include "combat/area/VirtualArea_PostProcessManager.h"

ENG_REGISTER_COMPONENT(VirtualArea_PostProcess, "VirtualArea_PostProcess");

glm::vec3 VirtualArea_PostProcess::Pos() const { return object()->transform().position(); }

void VirtualArea_PostProcess::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("range", range);
}

void VirtualArea_PostProcess::onEnable() {
    auto& m = VirtualArea_PostProcessManager::Instance();
    m.Push(this);
    m.RefreshFeatureState();
}

void VirtualArea_PostProcess::onDisable() {
    auto& m = VirtualArea_PostProcessManager::Instance();
    m.Remove(this);
    m.RefreshFeatureState();
}

// Only the top area writes, so a covered area that moves cannot overwrite the values shown.
void VirtualArea_PostProcess::update() {
    auto& m = VirtualArea_PostProcessManager::Instance();
    if (m.Peek() == this) m.WriteAreaInfo(this);
}
