#pragma once
#include "run/room/RougeRoomElement.h"

// A room element that announces the weapon reward at the first contact with its collider,
// once: it logs its name, raises OnRewardOpen on the battle bus and switches itself off.
class RougeRoom_AttackModelReward : public RougeRoomElement {
protected:
    void onCollisionEnter(const eng::Contact& contact) override;
};
