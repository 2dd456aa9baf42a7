#pragma once
#include "behaviour/runtime/BehaviorProcessInfo.h"
#include "engine/object/Ref.h"

#include <any>
#include <map>

class Avatar;

// A behaviour's blackboard: facts written during one run of the behaviour (the avatar that hit
// the owner from the front or from behind). Emptied at every start.
class BehaviorProcessData {
public:
    // Nothing sets it.
    eng::Ref<Avatar> base_caster;
    std::map<BehaviorProcessInfo, std::any> processData;

    Avatar* m_baseCaster() const { return base_caster.get(); }
    bool Contains(BehaviorProcessInfo key) const { return processData.count(key) != 0; }
};
