#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The older tutorial room's component; scene clearing destroys its object.
class RoguelikeFirstBattleRoom : public eng::Component {
public:
    static inline eng::Ref<RoguelikeFirstBattleRoom> curRogueFirstBattleRoom;
};
