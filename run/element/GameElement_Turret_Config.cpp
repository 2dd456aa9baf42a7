/*
 * Builds turrets from their asset, either on a newly loaded model (GetInstance) or on an object
 * already placed (OnGameElementAwake). Both prepare the object and the name, then meet in
 * IniteElement, which fills in the fields, gives the turret to the battle manager and enables it.
 * From that hand-over on, the manager's returned pointer is the one to use.
 */
#include "run/element/GameElement_Turret_Config.h"

#include "combat/battle/BattleManager.h"
#include "core/config/GlobalValuePropertyConfig.h"
#include "core/resource/ResourcesManager.h"
#include "effects/magic/MagicBall_Physic.h"
#include "engine/base/Log.h"
#include "run/element/GameElement_Turret.h"

ENG_REGISTER_CONFIG(GameElement_Turret_Config, "GameElement_Turret_Config");

void GameElement_Turret_Config::read(const eng::Fields& f) {
    GameElementConfig::read(f);
    f.get("targetMagicBall", targetMagicBall);
    f.get("posOffset", posOffset);
    f.get("fireInterval", fireInterval);
    f.get("toughnessDispel", toughnessDispel);
    f.get("stiffLevel", stiffLevel);
    f.get("ifAuto", ifAuto);
    f.get("triggerDistance", triggerDistance);
    f.get("force", force);
    f.get("baseAttack", baseAttack);
}

GameElement_Turret* GameElement_Turret_Config::IniteElement(std::unique_ptr<GameElement_Turret> turret) {
    turret->curState = SceneObjectState::disable;
    // A trap of no side: its shots hurt the player and the monsters alike.
    turret->SetObjectCamp(Camp::none);
    if (targetMagicBall) {
        // Each turret gets its own copy of the shot, because the force is written here and the
        // offset before every throw; writing to the configuration's object would change it for the
        // other turrets too.
        turret->targetMagicBall = std::make_shared<MagicBall_Physic>(*targetMagicBall);
        turret->targetMagicBall->force = force;
    } else {
        eng::logWarning("turret has no shot->{}", name());
    }
    turret->posOffset = posOffset;
    turret->fireInterval = fireInterval;
    turret->toughnessDispel = toughnessDispel;
    turret->stiffLevel = stiffLevel;
    turret->ifAuto = ifAuto;
    turret->triggerDistance = triggerDistance;
    // Has to be set before the turret's OnStart, which copies it into the casting avatar.
    turret->attack = GlobalValuePropertyConfig::config().GetStandardValueOfAttack(baseAttack);
    BattleManager* manager = BattleManager::instance.get();
    if (!manager) {
        eng::logError("game element without a battle->{}", turret->c_Name);
        // The turret is still owned by the parameter here, so returning destroys it.
        return nullptr;
    }
    if (eng::Object* go = turret->m_go.get()) go->setParent(manager->object());
    // The move leaves the local pointer empty; only kept may be used below, and it can be null.
    GameElement_Turret* kept = manager->AddSceneObject(std::move(turret));
    if (kept) kept->OnElementEnable();
    return kept;
}

void GameElement_Turret_Config::GetInstance(const ElementCallBack& callBack) {
    eng::Object* go = ResourcesManager::instance().LoadCommonItemTemplateSynchronous(modePath);
    if (!go) {
        eng::logError("game element has no model->{}->{}", name(), modePath);
        return;
    }
    // Switched off while the turret is still being set up, unlike a placed object, which is
    // switched on at once.
    go->setActive(false);
    auto turret = std::make_unique<GameElement_Turret>();
    turret->m_go = go;
    turret->c_Name = InstanceName();
    go->setName(turret->c_Name);
    turret->curState = SceneObjectState::disable;
    GameElement_Turret* kept = IniteElement(std::move(turret));
    // Without a battle there is no turret, and callBack is not called at all.
    if (kept && callBack) callBack(kept);
}

void GameElement_Turret_Config::OnGameElementAwake(eng::Object* go) {
    if (!go) return;
    auto turret = std::make_unique<GameElement_Turret>();
    go->setActive(true);
    turret->m_go = go;
    turret->c_Name = InstanceName();
    // Runs before IniteElement, which then sets the state to disable and enables the turret as on
    // the other path.
    turret->OnElementAwake();
    IniteElement(std::move(turret));
}
