#pragma once
#include "engine/object/Ref.h"
#include "ui/common/UiTemplateNode.h"
#include "ui/page/UI_EventReceiver.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

class StorehouseItemBase;
class UI_BagItem;
class UI_EventAgent;

// The item bar: slots for carried storehouse items, each applied by its tool-bar key of the
// frame. Its registration does nothing, so no storehouse notification reaches it and in play
// it holds nothing; its operations work as told when called.
// Template fields: "itemSlotList" ([{"$ref"}...]), "itemTemp" (an entry's description).
class UI_BagSystem : public UI_EventReceiver {
public:
    std::vector<eng::Ref<eng::Object>> itemSlotList;
    UiTemplateNode itemTemp;
    eng::Ref<eng::Object> selectItemParent;
    std::map<const UI_EventAgent*, eng::Ref<UI_BagItem>> bagItemDic;
    std::vector<eng::Ref<UI_BagItem>> bagItemList;
    eng::Ref<UI_BagItem> currentDragItem;
    glm::vec2 dragBeginPosition{0.f};
    glm::vec2 itemAndPointerOffes{0.f};
    float itemWidth = 0.f;
    bool ifInDrag = false;

    void RegisetUIEvent() {}
    // [0]: the StorehouseItemBase*.
    void OnGetNewItem(EventInfos& infos);
    void OnRemoveItem(EventInfos& infos);
    void OnPointerDown(EventInfos objs) override { (void)objs; }
    void OnPointerUp(EventInfos objs) override { (void)objs; }
    void OnDrag(EventInfos objs) override { (void)objs; }

    // Moves the agent's entry to targetIndex; an entry already there takes the moved one's old index.
    void CheckSwitchItemInBag(UI_EventAgent* agent, int targetIndex);
    void ResetBagItemPos(UI_EventAgent* agent);
    void ResetBagItemPos(UI_BagItem* item);
    // The count into the first text under the entry (empty for 0 or less).
    static void SetBagItemLabel(eng::Object* entry, int count);
    // The picture of the entry's child "Image".
    static void SetBagItemPic(eng::Object* entry, const std::shared_ptr<class eng::Texture>& picture);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
    // Keeps the backdrop it has (its disable step does not run the page base's).
    void onDisable() override {}
};
