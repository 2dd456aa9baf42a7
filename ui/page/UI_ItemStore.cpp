/*
 * Keeps a pool of row objects for a list of offers. OnInite fills one row per offer and tags it
 * with its index; OnPointerUp turns the tag that comes back into an entry of itemConfigList and
 * hands it to the buy callback. Row index and offer index must therefore stay equal. Rows are
 * hidden, not destroyed, and serve the next filling.
 */
#include "ui/page/UI_ItemStore.h"

#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "ui/battle/BattleUIManager.h"
#include "ui/common/PageTools.h"

ENG_REGISTER_COMPONENT(UI_ItemStore, "UI_ItemStore");

void UI_ItemStore::OnInite(std::vector<StoreItemInfo> configList, BuyCallback buyCallback, InfoCallback itemInfoCallback) {
    for (auto& row : itemList)
        if (eng::Object* o = row.get()) o->setActive(false);
    itemConfigList.clear();
    eng::Object* root = itemRoot ? itemRoot.get() : object();
    for (size_t i = 0; i < configList.size(); ++i) {
        // An empty slot is refilled in place so that later rows keep their index. With 2 rows and
        // 3 offers, only i = 2 appends a new row.
        if (i >= itemList.size() || !itemList[i]) {
            eng::Object* copy = itemTemp.instantiate(root, false);
            if (!copy) break;
            if (i >= itemList.size()) itemList.emplace_back(copy);
            else itemList[i] = copy;
        }
        eng::Object* row = itemList[i].get();
        row->setParent(root, false);
        row->setName("UI_ItemStore_ItemAgent->" + std::to_string(i));
        PageTools::SetInformation(row, this, std::to_string(i));
        row->setActive(true);
        itemConfigList.push_back(configList[i]);
        std::vector<std::string> texts =
            itemInfoCallback ? itemInfoCallback(configList[i].config.get()) : std::vector<std::string>();
        // Pads a short or missing answer with empty strings, so the three reads below stay in
        // range.
        texts.resize(3);
        PageTools::SetText(row, "Name", texts[0]);
        PageTools::SetText(row, "Descript", texts[1]);
        PageTools::SetText(row, "Property", texts[2]);
    }
    OnPointerUpCallback = std::move(buyCallback);
}

// Only the object is hidden: erasing the entry would shift later indices away from the tags
// already on their rows.
void UI_ItemStore::HideItem(int index) {
    if (index < 0 || static_cast<size_t>(index) >= itemList.size()) return;
    if (eng::Object* row = itemList[static_cast<size_t>(index)].get()) row->setActive(false);
}

void UI_ItemStore::OnPointerUp(EventInfos objs) {
    const std::optional<int> index = PageTools::ParseInformation(objs, "UI_ItemStore");
    if (!index) return;
    if (*index == -1) {
        if (BattleUIManager* hud = BattleUIManager::Instance()) hud->CloseStorePage();
        else object()->setActive(false);
        return;
    }
    if (*index < 0 || static_cast<size_t>(*index) >= itemConfigList.size()) return;
    // The handler may refill the rows: it gets its own copy of the line.
    StoreItemInfo line = itemConfigList[static_cast<size_t>(*index)];
    // A refill replaces OnPointerUpCallback, so the copy keeps the running function alive until it
    // returns.
    BuyCallback callback = OnPointerUpCallback;
    if (callback) callback(line.config.get(), this);
}

void UI_ItemStore::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    itemTemp = UiTemplateNode::read(f, "itemTemp");
    if (auto it = f.find("itemRoot"); it != f.end()) itemRoot = ctx.object(*it);
}
