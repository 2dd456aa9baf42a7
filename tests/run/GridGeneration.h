#pragma once
#include "engine/object/Object.h"
#include "run/dungeon/OmbrelDungeonGeneration.h"

// A grid dungeon's generator as the shipped template sets it up (rooms 20 m a side), with its
// floor root.
inline OmbrelDungeonGeneration* makeGridGeneration() {
    eng::Object* go = eng::Object::create("Generation");
    auto* g = go->addComponent<OmbrelDungeonGeneration>();
    g->prefabName = "Ombrel";
    g->OmbrelRoomSize = 20.f;
    g->goRoot = eng::Object::create("goRoot", go);
    return g;
}
