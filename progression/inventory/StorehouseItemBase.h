#pragma once
#include "core/resource/Sprite.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class StorehouseItemConfig;
class BagSlot;

// A run item made from its configuration and held by the run inventory (always made shared).
class StorehouseItemBase : public eng::Tracked, public std::enable_shared_from_this<StorehouseItemBase> {
public:
    int32_t itemCount = 0;
    std::optional<Sprite> itemImage;
    std::string itemName;
    std::string itemDesc;
    // The item's model, when it has one.
    eng::Ref<eng::Object> itemModel;
    std::shared_ptr<StorehouseItemConfig> m_config;

    // Binds the item to its configuration: name and description from its text, model and icon.
    virtual void LoadResources(std::shared_ptr<StorehouseItemConfig> config);
    virtual void ItemApply(bool showTips) = 0;
    virtual void OnPushInStorehouse() = 0;
    // Refreshes the item's bag slot; the bag calls it once per rendered frame.
    virtual void OnBagItemUpdate(BagSlot* item) = 0;

protected:
    // Name and description from the configuration's text; false (logged) when it is malformed.
    bool LoadTexts();
    int32_t itemID = 0;
    int32_t maxItemCount = 0;
};
