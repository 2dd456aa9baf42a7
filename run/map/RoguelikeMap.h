#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The running map's component; scene clearing destroys its object.
class RoguelikeMap : public eng::Component {
public:
    static inline eng::Ref<RoguelikeMap> current;
};
