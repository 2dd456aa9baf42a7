#pragma once
#include "progression/inventory/StoreItemInfo.h"
#include "ui/page/UI_EventReceiver.h"

#include <functional>
#include <string>
#include <vector>

class StorehouseItemConfig;

// What the battle display needs of its store list page: filled with the offer lines, the
// action that takes a pick and the texts of a row (name, description, property).
class UI_ItemStore : public UI_EventReceiver {
public:
    using BuyCallback = std::function<void(StorehouseItemConfig*, UI_ItemStore*)>;
    using InfoCallback = std::function<std::vector<std::string>(StorehouseItemConfig*)>;
    virtual void OnInite(std::vector<StoreItemInfo> configList, BuyCallback buyCallback, InfoCallback itemInfoCallback) = 0;
};
