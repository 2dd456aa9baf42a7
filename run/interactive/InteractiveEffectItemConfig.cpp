/*
 * Turns a pick-up asset into a live pick-up in the battle. read fills the settings from the
 * asset's fields. GetItemInstance loads the model, builds the effects, gives the body its starting
 * velocity and hands the item to the battle manager; MakePickup then moves it to its drop spot and
 * passes on the caller's details.
 */
#include "run/interactive/InteractiveEffectItemConfig.h"

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/config/AssetName.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/base/Log.h"
#include "engine/physics/RigidBody.h"
#include "run/interactive/InteractiveEffectItem.h"

ENG_REGISTER_CONFIG(InteractiveEffectItemConfig, "InteractiveEffectItemConfig");

void InteractiveEffectItemConfig::read(const eng::Fields& f) {
    // Read through a plain int, so that a number outside the enumeration is logged and leaves
    // m_type as it was.
    int type = static_cast<int>(m_type);
    f.get("m_type", type);
    if (type >= 0 && type <= static_cast<int>(InteractiveItemType::totalCount)) m_type = static_cast<InteractiveItemType>(type);
    else eng::logWarning("{}: m_type {} is no pick-up kind", f.owner(), type);
    f.get("effectConfigList", effectConfigList);
    f.get("itemModel", itemModel);
    f.get("getRange", getRange);
    f.get("workDelay", workDelay);
}

InteractiveEffectItem* InteractiveEffectItemConfig::GetItemInstance() {
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) return nullptr;
    eng::Object* go = ResourcesManager::instance().LoadCommonItemTemplateSynchronous(itemModel);
    if (!go) {
        eng::logError("pick-up has no model->{}->{}", name(), itemModel);
        return nullptr;
    }
    go->setName(AssetName(*this));
    auto item = std::make_unique<InteractiveEffectItem>();
    item->m_go = go;
    item->getRange = getRange;
    item->workDelay = workDelay;
    item->c_Name = AssetName(*this) + "_" + std::to_string(BattleTool::Instance().currentFrame);
    // Empty configs and configs that yield no effect are skipped, so effectList can be shorter
    // than effectConfigList.
    for (auto& config : effectConfigList)
        if (config)
            if (auto effect = config->GetEffectInstance()) item->effectList.push_back(std::move(effect));
    InteractiveEffectItem::KeepOffAvatars(go);
    // A model that brings its own rigid body keeps that body's mass; 50 is set only on a body
    // added here.
    auto* body = go->getComponent<eng::RigidBody>();
    if (!body) {
        body = go->addComponent<eng::RigidBody>();
        body->setMass(50.f);
    }
    eng::Random& rng = BattleTool::rng;
    float x = rng.range(-0.2f, 0.2f);
    float z = rng.range(-0.2f, 0.2f);
    body->setVelocity({x, GlobalValuePropertyConfig::config().itemDropSpeed, z});
    // Ownership goes to the manager here, so item is empty afterwards and only the returned
    // pointer can be used.
    InteractiveEffectItem* kept = manager->AddSceneObject(std::move(item));
    go->setParent(manager->object());
    return kept;
}

SceneObject* InteractiveEffectItemConfig::MakePickup(glm::vec3 pos, Details details) {
    InteractiveEffectItem* item = GetItemInstance();
    if (!item) return nullptr;
    if (eng::Object* go = item->m_go.get()) go->transform().setPosition(InteractiveEffectItem::DropSpot(pos));
    // Set after the item has joined the battle, so code that runs while it is being added cannot
    // see these details yet.
    item->runtimeInfo = std::move(details.runtimeInfo);
    item->descInfo = std::move(details.descInfo);
    item->OnInteractiveCallBack = std::move(details.OnInteractiveCallBack);
    item->ifFlyToPlayer = details.ifFlyToPlayer;
    return item;
}
