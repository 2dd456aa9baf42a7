#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Ref.h"
#include "progression/inventory/StoreItemInfo.h"
#include "run/element/GameElementBase.h"

#include <string>
#include <vector>

class ColliderObjectAgent;
class StoreListPage;
class StorehouseItemConfig;

// The magic item stand: up to five magic items of the reward table, each line a random
// quantity (1 to 4) at quantity × unit price in the item's own currency; a purchase gives
// one item and takes the line off. The player's touch raises the interact prompt, whose
// confirm opens the display's store list.
class GameElement_MagicCoreStore : public GameElementBase {
public:
    static inline int MagicCoreStoreItemCount = 5;
    std::vector<StoreItemInfo> itemConfigList;
    eng::Ref<ColliderObjectAgent> m_agent;

    void OnStart() override;
    void OnAvatarEnter(EventInfos& objs);
    void OnAvatarExit(EventInfos& objs);
    void ConfirmFunc();
    // The first line of the item; the first line (logged) when the item is not offered, none
    // for an empty offer.
    const StoreItemInfo* GetItem(StorehouseItemConfig* item) const;
    int GetItemIndex(StorehouseItemConfig* item) const;
    void AfterBuyItem(StorehouseItemConfig* item, StoreListPage* page);
    // Name, description and the unit price with "G".
    static std::vector<std::string> ItemInfo(StorehouseItemConfig* config);
};
