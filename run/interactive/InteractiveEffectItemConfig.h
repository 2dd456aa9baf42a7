#pragma once
#include "engine/resource/ConfigAsset.h"
#include "progression/reward/InteractiveItemType.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class EffectBaseConfig;
class InteractiveEffectItem;

// The asset of a pick-up ("InteractiveEffectItemConfig"): its kind, the effects it gives the
// player, its model (a common item template) and its timing.
class InteractiveEffectItemConfig : public eng::ConfigAsset {
public:
    InteractiveItemType m_type = InteractiveItemType::none;
    std::vector<std::shared_ptr<EffectBaseConfig>> effectConfigList;
    std::string itemModel;
    float getRange = 1.f;
    float workDelay = 1.f;

    void read(const eng::Fields& f) override;
    // A new pick-up popping up from its model's place, added to the battle under the battle
    // manager; none without a battle manager or a model.
    InteractiveEffectItem* GetItemInstance();

    static constexpr const char* FolderPath = "BattleConfig/InteractiveItem";
    // A pick-up of the first asset of that kind (in name order) at pos; none when no asset has it.
    static InteractiveEffectItem* GetInteractiveItem(InteractiveItemType type, glm::vec3 pos);
};
