#pragma once
#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/GameAvatarValueConfig.h"
#include "combat/material/AvatarMaterialAgent.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "core/GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "support/VecNear.h"

#include <cmath>
#include <vector>

using testing_support::near;

// A locked battle with the shipped avatars on a stone floor (its top at y = 0).
class AgentFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(GameAvatarValueConfig::instance().LoadTable());
        manager = makeManager();
        // The avatars' behaviours stay out of it: these tests drive the agents themselves.
        manager->m_battle->ifLocked = true;
    }

    eng::Object* floor() {
        eng::Object* o = eng::Object::create("Floor");
        auto* box = o->addComponent<eng::BoxCollider>();
        box->setSize({40.f, 1.f, 40.f});
        box->setCenter({0.f, -0.5f, 0.f});
        return o;
    }

    // A shipped avatar by its row id, standing at pos.
    Avatar* spawn(int id, glm::vec3 pos = glm::vec3(0.f)) {
        Avatar* made = nullptr;
        manager->AddAvatar(id, [&](Avatar* a) { made = a; });
        if (made) made->setPosition(pos);
        return made;
    }
    Avatar* player(glm::vec3 pos = glm::vec3(0.f)) { return spawn(GlobalValuePropertyConfig::config().playerID, pos); }
    // The player on a floor, standing on it after a few steps (none when it cannot be made).
    Avatar* standingPlayer() {
        floor();
        Avatar* a = player();
        if (a) frames(10, 0.02);
        return a;
    }
    Avatar* dummy(glm::vec3 pos = glm::vec3(0.f)) { return spawn(GlobalValuePropertyConfig::config().playerRoomNpcID, pos); }

    // A main camera at pos looking along dir with the given up.
    eng::Camera* camera(glm::vec3 pos, glm::vec3 dir, glm::vec3 up = glm::vec3(0.f, 1.f, 0.f)) {
        auto* cam = eng::Object::create("Camera")->addComponent<eng::Camera>();
        cam->transform().setPosition(pos);
        cam->transform().lookAlong(dir, up);
        return cam;
    }

    static std::vector<eng::Material*> materialsOf(KernoAgentSpace::KernoAvatarAgent& agent) {
        std::vector<eng::Material*> out;
        agent.ForeachAllAvatarMaterials([&](eng::Material& m) { out.push_back(&m); });
        return out;
    }

    BattleManager* manager = nullptr;
};
