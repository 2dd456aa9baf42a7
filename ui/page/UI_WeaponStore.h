#pragma once
#include "engine/object/Ref.h"
#include "ui/common/UiTemplateNode.h"
#include "ui/page/UI_EventReceiver.h"

#include <memory>
#include <vector>

class SItem_WeaponConfig;
namespace eng {
class Object;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace eng

// The weapon store (template "UI_WeaponStore"): every weapon of the reward pool, locked ones
// unlocked for twice their price in soul stones, unlocked ones taken as the spare for the
// difference to the weapon in hand (never below 0).
// Template fields: "selectScale", "weaponImage", "weaponName", "weaponType", "weaponDesc",
// "buttonDesc", "weaponAttack", "soulStoneText", "unlockText" ({"$ref"}), "itemRoot" (object),
// "itemTemp" (an entry, described inline: a child "Lock" and an image that takes the
// picture and the forwarder); the buy button calls OnClickBuy.
class UI_WeaponStore : public UI_EventReceiver {
public:
    float selectScale = 1.1f;
    eng::Ref<eng::ui::Image> weaponImage;
    eng::Ref<eng::ui::Text> weaponName, weaponType, weaponDesc;
    eng::Ref<eng::ui::Text> buttonDesc;
    eng::Ref<eng::ui::Text> weaponAttack;
    eng::Ref<eng::ui::Text> soulStoneText;
    UiTemplateNode itemTemp;
    eng::Ref<eng::ui::Text> unlockText;
    eng::Ref<eng::Object> itemRoot;
    bool ifUnLocked = false;
    std::shared_ptr<SItem_WeaponConfig> m_config;
    int realPrice = 0;
    eng::Ref<eng::ui::Image> curSelect;
    int curSelectId = 0;
    std::vector<eng::Ref<eng::ui::Image>> iconList;
    std::vector<std::shared_ptr<SItem_WeaponConfig>> weaponConfigs;
    int weaponTotalCount = 0;
    int weaponUnlockCount = 0;

    void OnEnableUI(EventInfos infos) override;
    void OnDisableUI(EventInfos infos) override;
    void OnPointerUp(EventInfos objs) override;
    void RefreshDetailPage(const std::shared_ptr<SItem_WeaponConfig>& config);
    void SelectItem(int index);
    void OnClickBuy();
    // The entry object of list index i; none past the list.
    eng::Object* EntryAt(int i) const;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;

private:
    void RefreshUnlockCount();
    void RefreshSoulStone();
    std::vector<eng::Ref<eng::Object>> m_entries;
};
