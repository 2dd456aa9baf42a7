#pragma once
#include "progression/inventory/ItemType.h"
#include "progression/inventory/MoneyType.h"
#include "engine/resource/ConfigAsset.h"

#include <cstdint>
#include <memory>
#include <string>

class StorehouseItemBase;

// The configuration of a run item; the weapon and magic kinds derive from it.
class StorehouseItemConfig : public eng::ConfigAsset, public std::enable_shared_from_this<StorehouseItemConfig> {
public:
    // The key of unlocks and of the default weapon.
    int32_t storehouseItemID = 10000;
    // Language-text id of "name+description".
    std::string desc_Info = "Default";
    // Icon path (".jpg").
    std::string itemImagePath = "Icon/Default";
    // Model template path in the common-item packs.
    std::string itemModelPath = "DefaultCommonItem";
    int32_t itemPrice = 0;
    MoneyType itemMoneyType = MoneyType::goldCoin;

    void read(const eng::Fields& f) override;

    virtual ItemType GetItemType() const = 0;
    virtual bool enableAdd() const = 0;
    virtual bool ifOnlyOne() const = 0;
    // A new run item bound to this configuration.
    virtual std::shared_ptr<StorehouseItemBase> MakeInstance() = 0;
    template <typename T>
    std::shared_ptr<T> GetInstance() {
        return std::dynamic_pointer_cast<T>(MakeInstance());
    }

    // The parts of the language text of desc_Info before and after its '+'; "???" (logged)
    // when the text is not exactly two parts.
    std::string GetDescName();
    std::string GetDescInfo();

    // This configuration as a shared object; none when it is not held by one.
    std::shared_ptr<StorehouseItemConfig> self();

private:
    std::string descPart(size_t part);
    std::string _name;
    std::string _info;
};
