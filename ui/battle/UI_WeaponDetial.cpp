/*
 * Fills and shows the card of one weapon and lets the player confirm it. RefreshWeaponDetial
 * stores the weapon with its confirm, then SetItemInfo writes the card and makes the panel
 * visible. The button and the key polled in update both end in Pick, which lastClickFrame limits;
 * it forgets the weapon, hides the panel and then runs the confirm.
 */
#include "ui/battle/UI_WeaponDetial.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/input/InputManager.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/input/Input.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/UiEvent.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "ui/common/PageTools.h"

ENG_REGISTER_COMPONENT(UI_WeaponDetial, "UI_WeaponDetial");
ENG_UI_HANDLER(UI_WeaponDetial, "UI_WeaponDetial", Pick);

void UI_WeaponDetial::RefreshWeaponDetial(std::shared_ptr<SItem_WeaponConfig> config, Action confirmCallback) {
    _config = std::move(config);
    m_confirmCallback = std::move(confirmCallback);
    // A weapon shown that cannot be taken offers no button (a click would only close the card).
    if (eng::Object* button = object()->findDescendant("PickButton")) button->setActive(static_cast<bool>(m_confirmCallback));
    SetItemInfo(_config.get(), object());
}

void UI_WeaponDetial::SetItemInfo(SItem_WeaponConfig* config, eng::Object* card) {
    // Without a weapon or card nothing is touched, so the panel is not made visible either.
    if (!config || !card) return;
    PageTools::SetPicture(card, "WeaponPic/UserPicture",
                          ResourcesManager::instance().LoadSpriteSynchronous(config->itemImagePath, ".jpg"));
    PageTools::SetText(card, "weaponName", "Lv:" + std::to_string(config->tempLevel) + " " + config->GetDescName());
    std::string desc;
    if (config->weaponEffectList.empty()) {
        desc = config->GetDescInfo();
    } else if (config->weaponEffectList[0]) {
        const auto parts = config->weaponEffectList[0]->GetDescInfo();
        // Needs exactly a title and a body, otherwise the description stays empty. The title is
        // cut at its first '-', so "Burn-2" becomes "Burn"; a title without one is kept whole.
        if (parts.size() == 2) desc = parts[0].substr(0, parts[0].find('-')) + "\n" + PageTools::WithoutLevelMarks(parts[1]);
    }
    PageTools::SetText(card, "weaponDesc", desc);
    PageTools::SetText(card, "weaponType", PageTools::WeaponTypeText(config->prototype));
    // Levels count from 1 and GetAttack from 0, so a level 3 weapon asks for GetAttack(2).
    PageTools::SetText(card, "weaponValue", std::to_string(config->GetAttack(config->tempLevel - 1)));
    object()->setActive(true);
}

void UI_WeaponDetial::Pick() {
    const int32_t now = BattleTool::Instance().currentFrame;
    const float wait = 0.5f / BattleBase::battleSyetemFrameRate;
    // Only a pick of this battle's clock holds the next one back (a new battle counts from 0).
    if (lastClickFrame && now >= *lastClickFrame && static_cast<float>(now - *lastClickFrame) < wait) return;
    lastClickFrame = now;
    // Copied because the confirm may refresh this panel and so replace m_confirmCallback while it
    // runs. Hiding comes first for the same reason: a card shown by the confirm stays visible.
    Action callback = m_confirmCallback;
    _config.reset();
    object()->setActive(false);
    if (callback) callback();
}

void UI_WeaponDetial::Close() { object()->setActive(false); }

void UI_WeaponDetial::update() {
    // Pick empties _config, so the key does nothing more until another weapon is set.
    if (!_config || !m_confirmCallback) return;
    if (eng::Input::released(InputManager::Instance().GetKey("Interactive"))) Pick();
}
