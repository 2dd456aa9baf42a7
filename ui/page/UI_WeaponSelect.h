#pragma once
#include "engine/object/Ref.h"
#include "ui/page/UI_EventReceiver.h"

#include <memory>
#include <vector>

class SItem_WeaponConfig;
namespace eng {
class Object;
namespace ui {
class Text;
}
} // namespace eng

// The weapon reward page (template "UI_WeaponSelect"): the weapon in hand and three weapons
// of the shuffled pool at the hand's level; reshuffles cost the soul stones of the global
// values' list, one price each. A card's forwarder tag is its place in pageWeaponList ("0" the
// weapon in hand, which taken again levels it up).
// Template fields: "weaponUI_cur", "weaponUI_a", "weaponUI_b", "weaponUI_c" (cards),
// "refreshButtonText", "refreshTipsText" ({"$ref": path}); the reshuffle button calls
// RefreashPage. A card holds "weaponName", "weaponType", "weaponDesc", "weaponValue" and
// "WeaponPic/UserPicture".
class UI_WeaponSelect : public UI_EventReceiver {
public:
    eng::Ref<eng::Object> weaponUI_cur, weaponUI_a, weaponUI_b, weaponUI_c;
    eng::Ref<eng::ui::Text> refreshButtonText;
    eng::Ref<eng::ui::Text> refreshTipsText;
    std::vector<std::shared_ptr<SItem_WeaponConfig>> weaponList;
    // What the cards show, in card order; none where a card has nothing to show.
    std::vector<std::shared_ptr<SItem_WeaponConfig>> pageWeaponList;
    int beginIndex = 0;
    int refreshTimes = 0;
    int m_weaponLevel = 1;
    int refreshCount = 0;
    eng::Ref<eng::Object> maskGO;

    void OnEnableUI(EventInfos infos) override;
    // The paid reshuffle (the button).
    void RefreashPage();
    // Takes the card of the forwarder's tag.
    void OnPointerUp(EventInfos objs) override;
    void SetItemInfo(SItem_WeaponConfig* config, eng::Object* card);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

private:
    // The weapon in hand and pool entries index to index + 2 (a card past the pool is hidden).
    void RefreashPage(int index);
    std::shared_ptr<SItem_WeaponConfig> m_current;
};
