#pragma once
#include "progression/reward/PickupTemplate.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class EffectBaseConfig;
class InteractiveEffectItem;

// The asset of a pick-up ("InteractiveEffectItemConfig"): its kind (m_type), the effects it
// gives the player, its model (a common item template) and its timing. The reward catalogue
// lists them (RewardSystem::InteractiveEffectItemList) and makes pick-ups through them.
class InteractiveEffectItemConfig : public PickupTemplate {
public:
    std::vector<std::shared_ptr<EffectBaseConfig>> effectConfigList;
    std::string itemModel;
    float getRange = 1.f;
    float workDelay = 1.f;

    void read(const eng::Fields& f) override;
    // A new pick-up popping up from its model's place, added to the battle under the battle
    // manager; none without a battle manager or a model.
    InteractiveEffectItem* GetItemInstance();
    // GetItemInstance moved to pos, with the catalogue's details.
    SceneObject* MakePickup(glm::vec3 pos, Details details) override;
};
