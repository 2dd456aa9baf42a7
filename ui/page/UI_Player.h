#pragma once
#include "engine/object/Ref.h"
#include "ui/common/UiTemplateNode.h"
#include "ui/page/UI_EventReceiver.h"

#include <glm/glm.hpp>
#include <map>
#include <string>

class EffectBase;
class SItem_WeaponConfig;
namespace eng {
class Object;
namespace ui {
class RectTransform;
class Text;
} // namespace ui
} // namespace eng

// The character sheet (template "UI_Player", opened with blur from the battle display): the
// player's combat values, and two tabs: the blessings and buffs the buff bar shows, and the
// weapon in hand with the backup weapon.
// Template fields: the value texts "attackText", "hpText", "tiliText", "armorText",
// "armorPenetrationText", "magicResistanceText", "magicPenetrationText",
// "critsProbabilityPhysicsText", "critsFactorPhysicsText", "critsProbabilityMagicText",
// "critsFactorMagicText"; "buffItemTemp" (a node: "Title", "Info", "Image/Icon"), "buffRoot",
// "noBuffMask", "buffPage", "weaponPage" ({"$ref"}: objects), "selectBg" ({"$ref"}: the tab
// highlight). The weapon tab holds "Weapon01" and "Weapon02" with "weaponName", "weaponType",
// "weaponDesc", "weaponValue" and "WeaponPic/UserPicture". Button handlers: ChangeToBuffPage,
// ChangeToWeaponPage, OnClickClose.
class UI_Player : public UI_EventReceiver {
public:
    static inline const glm::vec3 buffTabPos{48.9f, -4.37f, 0.f};
    static inline const glm::vec3 weaponTabPos{155.16f, -4.37f, 0.f};

    eng::Ref<eng::ui::Text> attackText, hpText, tiliText, armorText, armorPenetrationText, magicResistanceText,
        magicPenetrationText;
    eng::Ref<eng::ui::Text> critsProbabilityPhysicsText, critsFactorPhysicsText, critsProbabilityMagicText,
        critsFactorMagicText;
    UiTemplateNode buffItemTemp;
    eng::Ref<eng::Object> noBuffMask;
    eng::Ref<eng::Object> buffPage, weaponPage;
    eng::Ref<eng::ui::RectTransform> selectBg;
    eng::Ref<eng::Object> buffRoot;
    std::map<const EffectBase*, eng::Ref<eng::Object>> itemDic;

    void OnEnableUI(EventInfos infos) override;
    void ChangeToBuffPage();
    void ChangeToWeaponPage();
    // One weapon card; none makes the empty card ("???").
    void SetItemInfo(SItem_WeaponConfig* config, eng::Object* card);
    // The values of the main avatar.
    void RefreshValues();

    // v x 100 to the nearest whole number (halves to even), then "%".
    static std::string Percent(float v);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onDisable() override;

private:
    void SelectBuffTab();
    void SelectWeaponTab();
    bool m_closing = false;
};
