/*
 * Holds the untyped half of the element factories, which the header's templates wrap with the
 * concrete type. An element is prepared around a new or a placed object, gets its kind's fields,
 * and then goes through Finish, which passes ownership to the battle.
 */
#include "run/element/GameElementConfig.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/AssetName.h"
#include "core/config/ConfigBase.h"
#include "core/resource/ResourcesManager.h"
#include "engine/base/Log.h"
#include "run/element/GameElementBase.h"

void GameElementConfig::read(const eng::Fields& f) {
    f.get("elementID", elementID);
    f.get("modePath", modePath);
    f.get("m_type", m_storedType);
}

std::string GameElementConfig::InstanceName() const {
    // Not unique: two elements of one asset made in the same frame share a name.
    return AssetName(*this) + std::to_string(BattleTool::Instance().currentFrame);
}

bool GameElementConfig::PrepareInstance(GameElementBase& element, bool active) {
    eng::Object* go = ResourcesManager::instance().LoadCommonItemTemplateSynchronous(modePath);
    if (!go) {
        eng::logError("game element has no model->{}->{}", name(), modePath);
        return false;
    }
    go->setActive(active);
    element.m_go = go;
    element.c_Name = InstanceName();
    go->setName(element.c_Name);
    // Disabled even when the object was made active; the callback is expected to enable the
    // element.
    element.curState = SceneObjectState::disable;
    return true;
}

void GameElementConfig::PrepareAwake(GameElementBase& element, eng::Object* go) {
    element.m_go = go;
    // Unlike PrepareInstance, the placed object keeps its own name; only the element is given the
    // new one.
    go->setActive(true);
    element.c_Name = InstanceName();
    element.curState = SceneObjectState::active;
}

GameElementBase* GameElementConfig::Finish(std::unique_ptr<GameElementBase> element, const ElementCallBack& callBack) {
    // Runs before the handover, while the element is still owned here, so it is placed by the time
    // the battle receives it.
    if (callBack) callBack(element.get());
    if (BattleManager* manager = BattleManager::instance.get()) return manager->AddSceneObject(std::move(element));
    eng::logError("game element without a battle->{}", element->c_Name);
    // The element is freed on return, but its object is destroyed explicitly so that no ownerless
    // model stays in the scene.
    if (eng::Object* go = element->m_go.get()) eng::Object::destroy(go);
    return nullptr;
}
