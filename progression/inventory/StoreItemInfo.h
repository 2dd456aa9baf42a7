#pragma once
#include <cstdint>
#include <memory>

class StorehouseItemConfig;

// One line of a store's offer: the item, how many and at what price.
struct StoreItemInfo {
    std::shared_ptr<StorehouseItemConfig> config;
    int32_t count = 0;
    int32_t price = 0;
};
