#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The shallow water follows this target.
class DynamicWater : public eng::Component {
public:
    static inline eng::Ref<eng::Object> targetTrans;
};
