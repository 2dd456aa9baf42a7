/*
 * Keeps a reference to an animation component named in the template and enables it when the logic
 * is executed.
 */
#include "combat/scene/SceneObjectAgent_Animation.h"

#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(SceneObjectAgent_Animation, "SceneObjectAgent_Animation");

void SceneObjectAgent_Animation::ExecuteLogic() {
    // Without an animator, or after it has gone, the request does nothing.
    if (eng::Component* animator = m_animator.get()) animator->setEnabled(true);
}

void SceneObjectAgent_Animation::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    if (fields.contains("m_animator")) m_animator = ctx.component(fields["m_animator"]);
}
