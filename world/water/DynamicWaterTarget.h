#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// What the dynamic water follows (`targetTrans`, the player: the player rebuild hands it over).
// Held once per process, apart from the water, which may be made after the player.
class DynamicWaterTarget : public Utility::SingleClass<DynamicWaterTarget> {
public:
    static DynamicWaterTarget& Instance() { return instance(); }

    eng::Ref<eng::Object> targetTrans;
};
