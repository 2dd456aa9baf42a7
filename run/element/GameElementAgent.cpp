#include "run/element/GameElementAgent.h"

#include "combat/battle/BattleManager.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Resources.h"
#include "run/element/GameElementConfig.h"

#include <nlohmann/json.hpp>
#include <vector>

ENG_REGISTER_COMPONENT(GameElementAgent, "GameElementAgent");

namespace {
// On the template that held placed elements: they go with it, also those switched off (the
// home room's start portal once the first battle is won), which get no frame call to see it.
class LentElements : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> elements;

protected:
    void onDestroy() override {
        for (auto& e : elements)
            if (eng::Object* o = e.get()) eng::Object::destroy(o);
        elements.clear();
    }
};
} // namespace

void GameElementAgent::load(const nlohmann::json& fields, eng::TemplateContext& ctx) {
    eng::Fields f(fields, ctx.name);
    f.get("m_config", m_config);
}

void GameElementAgent::awake() {
    eng::Object* go = object();
    sceneParent = go->parent();
    m_hadParent = go->parent() != nullptr;
    if (eng::Object* parent = go->parent()) {
        auto* lent = parent->getComponent<LentElements>();
        if (!lent) lent = parent->addComponent<LentElements>();
        lent->elements.emplace_back(go);
    }
    if (BattleManager* manager = BattleManager::instance.get()) go->setParent(manager->object(), true);
    if (m_config) m_config->OnGameElementAwake(go);
}

void GameElementAgent::update() {
    // An element placed at the scene's root has no template to outlive.
    if (m_hadParent && !sceneParent) eng::Object::destroy(object());
}
