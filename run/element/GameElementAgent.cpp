#include "run/element/GameElementAgent.h"

#include "combat/battle/BattleManager.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "run/element/GameElementConfig.h"

#include <nlohmann/json.hpp>

ENG_REGISTER_COMPONENT(GameElementAgent, "GameElementAgent");

void GameElementAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_config", m_config);
}

void GameElementAgent::awake() {
    eng::Object* go = object();
    sceneParent = go->parent();
    m_hadParent = go->parent() != nullptr;
    if (BattleManager* manager = BattleManager::instance.get()) go->setParent(manager->object(), true);
    if (m_config) m_config->OnGameElementAwake(go);
}

void GameElementAgent::update() {
    // An element placed at the scene's root has no template to outlive.
    if (m_hadParent && !sceneParent) eng::Object::destroy(object());
}
