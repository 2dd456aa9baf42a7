#pragma once
#include "combat/scene/SceneObjectAgent.h"
#include "engine/object/Ref.h"

// Plays the model's configured clip by enabling its animation component.
class SceneObjectAgent_Animation : public SceneObjectAgent {
public:
    eng::Ref<eng::Component> m_animator;

    void ExecuteLogic() override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
