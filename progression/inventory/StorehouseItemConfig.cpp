/*
 * Reads what run items have in common and splits their language text into name and description on
 * request.
 */
#include "progression/inventory/StorehouseItemConfig.h"

#include "core/language/LanguageConfig.h"
#include "core/table/SplitText.h"
#include "engine/base/Log.h"

void StorehouseItemConfig::read(const eng::Fields& f) {
    f.get("storehouseItemID", storehouseItemID);
    f.get("desc_Info", desc_Info);
    f.get("itemImagePath", itemImagePath);
    f.get("itemModelPath", itemModelPath);
    f.get("itemPrice", itemPrice);
    int money = static_cast<int>(itemMoneyType);
    f.get("itemMoneyType", money);
    // Only 0 to 2 are cast to the enum; a 3 is logged and the earlier currency stays.
    if (money >= 0 && money <= 2) itemMoneyType = static_cast<MoneyType>(money);
    else eng::logWarning("{}: itemMoneyType {} is not a currency", f.owner(), money);
}

std::string StorehouseItemConfig::descPart(size_t part) {
    // Looked up again on each call, so nothing has to be refreshed when the text behind the id
    // changes.
    _name = LanguageConfig::instance().GetText(desc_Info);
    const auto parts = SplitText(_name, '+');
    if (parts.size() != 2) {
        eng::logError("文本配置格式错误->{}", desc_Info);
        return "???";
    }
    return parts[part];
}

std::string StorehouseItemConfig::GetDescName() { return descPart(0); }
std::string StorehouseItemConfig::GetDescInfo() { return descPart(1); }

// Locking the weak pointer gives null for an unshared configuration, where shared_from_this would
// throw.
std::shared_ptr<StorehouseItemConfig> StorehouseItemConfig::self() { return weak_from_this().lock(); }
