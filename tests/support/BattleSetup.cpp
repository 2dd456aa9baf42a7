/*
 * Sets up a battle for tests: a manager running a Battle_ARPG, then avatars handed to it, each
 * with a model object of its own.
 */
#include "support/BattleSetup.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/Battle_ARPG.h"
#include "engine/object/Object.h"
#include "engine/physics/RigidBody.h"

namespace testing_support {

BattleManager* makeManager() {
    auto* m = eng::Object::create("BattleManager")->addComponent<BattleManager>();
    m->IniteBattle(std::make_unique<Battle_ARPG>());
    return m;
}

eng::Ref<Avatar> addAvatar(BattleManager* m, Camp camp, glm::vec3 pos, std::string name) {
    auto made = std::make_unique<Avatar>();
    // Taken before the move into CreateAvatar, which leaves made null; the battle side gets the
    // ownership, the caller only this reference.
    eng::Ref<Avatar> avatar(made.get());
    avatar->c_Name = std::move(name);
    avatar->SetObjectCamp(camp);
    avatar->isActive = true;
    eng::Object* model = eng::Object::create("model");
    model->addComponent<KernoAgentSpace::KernoAvatarAgent>();
    model->transform().setPosition(pos);
    m->CreateAvatar(std::move(made), model, nullptr);
    // Without gravity and with every axis frozen, physics neither drops nor pushes the avatar, so
    // a test needs no floor under it.
    if (auto* body = model->getComponent<eng::RigidBody>()) {
        body->setUseGravity(false);
        body->setConstraints(eng::RigidBody::FreezeAll);
    }
    return avatar;
}

} // namespace testing_support
