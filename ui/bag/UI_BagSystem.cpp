/*
 * Keeps item entries in step with the slots they sit in. OnGetNewItem builds an entry from the
 * template node and files it twice: in bagItemList by order of arrival and in bagItemDic by its
 * event agent. OnRemoveItem takes it out of both before the object is destroyed. An entry's
 * m_index names its slot; switching changes m_index and the parent object, not the order of the
 * list. update lets each item run its frame step, then applies the one picked by the frame's
 * instruction.
 */
#include "ui/bag/UI_BagSystem.h"

#include "core/input/ExternalInput.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/inventory/StorehouseItemBase.h"
#include "ui/page/UI_BagItem.h"
#include "ui/page/UI_EventAgent.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(UI_BagSystem, "UI_BagSystem");

void UI_BagSystem::update() {
    ExternalInput& input = ExternalInput::Instance();
    // A copy, so the loop and the lookup below stay valid if an item's call adds or removes
    // entries.
    std::vector<eng::Ref<UI_BagItem>> entries = bagItemList;
    for (const auto& ref : entries)
        if (UI_BagItem* entry = ref.get(); entry && entry->m_item) entry->m_item->OnBagItemUpdate(entry);
    const int index = input.curFrameGameInstructIndex();
    // A negative index picks nothing, and one past the last entry leaves the instruction
    // untouched.
    if (index >= 0 && static_cast<size_t>(index) < entries.size()) {
        if (UI_BagItem* entry = entries[static_cast<size_t>(index)].get(); entry && entry->m_item) entry->m_item->ItemApply(false);
        // Cleared even if the entry turned out empty, so the same instruction is not acted on
        // twice.
        input.SetCurrentFrameGameInstruct(GameInstruct::none);
    }
}

void UI_BagSystem::OnGetNewItem(EventInfos& infos) {
    StorehouseItemBase* const* item = GetInfo<StorehouseItemBase*>(infos, 0);
    const size_t slot = bagItemList.size();
    // GetInfo yields a pointer to the stored pointer, so both the argument and the item in it can
    // be missing. With three entries the new one needs slot 3; if there is no such slot, no entry
    // is made.
    if (!item || !*item || slot >= itemSlotList.size() || !itemSlotList[slot]) return;
    eng::Object* go = itemTemp.instantiate(itemSlotList[slot].get(), false);
    if (!go) return;
    go->transform().setLocalPosition(glm::vec3(0.f));
    go->transform().setLocalScale(glm::vec3(1.f));
    auto* entry = go->addComponent<UI_BagItem>();
    entry->m_item = *item;
    entry->m_go = go;
    entry->m_index = static_cast<int>(slot);
    // Label and Mask are optional children; without them the entry's references stay empty.
    if (eng::Object* label = go->findChild("Label")) entry->text_label = label->getComponent<eng::ui::Text>();
    if (eng::Object* mask = go->findChild("Mask")) entry->mask = mask->getComponent<eng::ui::Image>();
    go->setActive(true);
    auto* agent = go->addComponent<UI_EventAgent>();
    agent->m_receiver = this;
    entry->m_agent = agent;
    // The agent is the key by which CheckSwitchItemInBag and ResetBagItemPos find the entry.
    bagItemDic[agent] = entry;
    bagItemList.emplace_back(entry);
    ifInDrag = false;
}

void UI_BagSystem::OnRemoveItem(EventInfos& infos) {
    StorehouseItemBase* const* item = GetInfo<StorehouseItemBase*>(infos, 0);
    if (!item) return;
    for (auto it = bagItemList.begin(); it != bagItemList.end(); ++it) {
        UI_BagItem* entry = it->get();
        if (!entry || entry->m_item != *item) continue;
        // Done while the entry's object still exists, since the agent that serves as the key is a
        // component of it.
        bagItemDic.erase(entry->m_agent.get());
        eng::Object* go = entry->object();
        bagItemList.erase(it);
        eng::Object::destroy(go);
        // The erase invalidated the iterator, so the loop must end here; one call removes one
        // entry.
        return;
    }
}

void UI_BagSystem::CheckSwitchItemInBag(UI_EventAgent* agent, int targetIndex) {
    auto found = bagItemDic.find(agent);
    if (found == bagItemDic.end() || !found->second || targetIndex < 0 ||
        static_cast<size_t>(targetIndex) >= itemSlotList.size())
        return;
    UI_BagItem* moved = found->second.get();
    // Kept for the entry that has to make room. Moving from slot 0 to an occupied slot 2 sends the
    // other entry to slot 0, then puts the moved one in slot 2.
    const int oldIndex = moved->m_index;
    for (const auto& ref : bagItemList)
        if (UI_BagItem* other = ref.get(); other && other != moved && other->m_index == targetIndex) {
            other->m_index = oldIndex;
            ResetBagItemPos(other);
        }
    moved->m_index = targetIndex;
    ResetBagItemPos(moved);
}

void UI_BagSystem::ResetBagItemPos(UI_EventAgent* agent) {
    if (auto it = bagItemDic.find(agent); it != bagItemDic.end()) ResetBagItemPos(it->second.get());
}

// The entry becomes a child of its slot with a zero local position, so it sits at the slot's
// origin; an index without a slot leaves it where it is.
void UI_BagSystem::ResetBagItemPos(UI_BagItem* item) {
    if (!item || item->m_index < 0 || static_cast<size_t>(item->m_index) >= itemSlotList.size()) return;
    eng::Object* slot = itemSlotList[static_cast<size_t>(item->m_index)].get();
    if (!slot) return;
    item->object()->setParent(slot, false);
    item->object()->transform().setLocalPosition(glm::vec3(0.f));
}

void UI_BagSystem::SetBagItemLabel(eng::Object* entry, int count) {
    if (!entry) return;
    if (auto* text = entry->getComponentInChildren<eng::ui::Text>(true)) text->setText(count <= 0 ? "" : std::to_string(count));
}

void UI_BagSystem::SetBagItemPic(eng::Object* entry, const std::shared_ptr<eng::Texture>& picture) {
    eng::Object* image = entry ? entry->findChild("Image") : nullptr;
    if (auto* img = image ? image->getComponent<eng::ui::Image>() : nullptr) img->setSprite(picture);
}

void UI_BagSystem::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    // A missing or non-array field leaves the bar without slots, and OnGetNewItem then makes no
    // entries.
    if (auto it = f.find("itemSlotList"); it != f.end() && it->is_array())
        for (const auto& ref : *it) itemSlotList.emplace_back(ctx.object(ref));
    itemTemp = UiTemplateNode::read(f, "itemTemp");
}
