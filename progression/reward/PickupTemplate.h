#pragma once
#include "core/event/EventCallBack.h"
#include "engine/resource/ConfigAsset.h"
#include "progression/reward/InteractiveItemType.h"

#include <glm/glm.hpp>
#include <string>

class SceneObject;

// A pick-up template of the reward catalogue's InteractiveEffectItemList. The run's
// InteractiveEffectItemConfig is the one kind: the catalogue finds templates by m_type and has
// them make their pick-ups, which the run owns.
class PickupTemplate : public eng::ConfigAsset {
public:
    // What the catalogue gives a pick-up it makes.
    struct Details {
        // Handed to the take callback.
        EventInfos runtimeInfo;
        // Tip shown when it is taken; none when empty.
        std::string descInfo;
        EventCallBack OnInteractiveCallBack;
        bool ifFlyToPlayer = false;
    };

    InteractiveItemType m_type = InteractiveItemType::none;

    // A new pick-up at pos, added to the battle under the battle manager's object; none when it
    // cannot be made (no battle manager, no model).
    virtual SceneObject* MakePickup(glm::vec3 pos, Details details) = 0;
};
