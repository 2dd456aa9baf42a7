#pragma once
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/BoxCollider.h"
#include "run/RunFixture.h"
#include "run/map/RoguelikeMap.h"
#include "run/room/RougeLikeRoom.h"
#include "run/room/RougeRoomElement_Pass.h"

#include <string>
#include <vector>

// A map in play with rooms built in code: each door carries a trigger box and a sign.
class RoomFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        eng::Object* go = eng::Object::create("Map");
        map = go->addComponent<RoguelikeMap>();
        map->m_config.id = 1001;
        map->m_config.soulStoneRange = {20, 23};
        map->m_config.goldCoinRange = {5, 9};
        map->mapRoomCount = 6;
        // Distinct looks, so that a test can tell which one a door shows.
        map->doorEffect = {"TeShuChuChang", "PropertyUp", "Tips_attack", "splash_coin_air", "Vanish_Smoke"};
    }

    // A closed room with n doors, door i at x = 4 i.
    RougeLikeRoom* makeRoom(const std::string& name, int n) {
        eng::Object* go = eng::Object::create(name, map->object());
        auto* room = go->addComponent<RougeLikeRoom>();
        for (int i = 0; i < n; ++i) {
            eng::Object* d = eng::Object::create("Door" + std::to_string(i), go);
            d->transform().setPosition({4.f * static_cast<float>(i), 0.f, 10.f});
            d->addComponent<eng::BoxCollider>();
            auto* door = d->addComponent<RougeRoomElement_Pass>();
            eng::Object* sign = eng::Object::create("Sign", d);
            auto* r = sign->addComponent<eng::MeshRenderer>();
            r->setSharedMaterial(std::make_shared<eng::Material>(eng::Shader::find("Unlit")));
            door->m_MeshRenderer = r;
            room->alleywayList.emplace_back(door);
        }
        go->setActive(false);
        return room;
    }

    // Initialises the room as the map does and runs it to its second step.
    void enter(RougeLikeRoom* room, RewardType kind, std::vector<RewardType> offers) {
        room->m_rewardType = kind;
        room->nextRewardTypeList = std::move(offers);
        entered = false;
        map->currentRoom = room;
        map->tasks().start(room->IniteRoom([this] { entered = true; }));
        frames(2);
    }

    static RougeRoomElement_Pass* door(RougeLikeRoom* room, size_t i) { return room->alleywayList[i].get(); }
    static bool shown(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }
    static std::string look(RougeRoomElement_Pass* d) {
        if (shown(d->doorEffectWhenEnable)) return "open:" + d->doorEffectWhenEnable->name();
        if (shown(d->doorEffectWhenDisable)) return "closed";
        return "none";
    }

    RoguelikeMap* map = nullptr;
    bool entered = false;
};
