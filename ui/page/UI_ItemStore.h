#pragma once
#include "engine/object/Ref.h"
#include "progression/inventory/StoreItemInfo.h"
#include "run/element/StorePages.h"
#include "ui/common/UiTemplateNode.h"
#include "ui/page/UI_EventReceiver.h"

#include <vector>

namespace eng {
class Object;
}

// The store list inside the battle display: one row per offer line, a pick handed back to
// the store element that filled it. A forwarder tagged "-1" (the close button) closes it.
// Template fields: "itemTemp" (the row, described inline), "itemRoot" ({"$ref"}). A row
// holds the texts "Name", "Descript" and "Property"; its forwarders get the row index.
class UI_ItemStore : public UI_EventReceiver, public StoreListPage {
public:
    UiTemplateNode itemTemp;
    eng::Ref<eng::Object> itemRoot;
    std::vector<eng::Ref<eng::Object>> itemList;
    std::vector<StoreItemInfo> itemConfigList;
    BuyCallback OnPointerUpCallback;

    void OnInite(std::vector<StoreItemInfo> configList, BuyCallback buyCallback, InfoCallback itemInfoCallback) override;
    void HideItem(int index) override;
    void OnPointerUp(EventInfos objs) override;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
