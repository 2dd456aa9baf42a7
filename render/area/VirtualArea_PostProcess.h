#pragma once
#include "combat/area/VirtualArea.h"

// A drawn battle area (template type "VirtualArea_PostProcess", field "range"). Enabling it
// puts it on top of the area stack, disabling takes it off; while it is the top
// (`ifEnable`) it writes the shader vector "VirtualAreaInfo" = (centre, range) every frame.
class VirtualArea_PostProcess : public VirtualArea {
public:
    bool ifEnable = false;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
