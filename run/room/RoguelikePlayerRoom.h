#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The home room's component; scene clearing destroys its object.
class RoguelikePlayerRoom : public eng::Component {
public:
    static inline eng::Ref<RoguelikePlayerRoom> curRoguelikePlayerRoom;
};
