/*
 * Fills the character sheet anew on each opening: OnEnableUI pauses the AI, copies the main
 * avatar's values into the texts and opens the buff tab. The tab buttons go through
 * ChangeToBuffPage and ChangeToWeaponPage, which add the click sound to the same Select methods
 * that the opening uses silently. The buff tab is rebuilt from the buff bar's items, the weapon
 * tab from the storehouse's current and backup weapons. What is shown is a snapshot, so a change
 * made meanwhile appears only after another refresh or tab switch. onDisable lets the AI run again
 * and finishes hiding the page.
 */
#include "ui/page/UI_Player.h"

#include "combat/avatar/Avatar.h"
#include "combat/avatar/AvatarProperty.h"
#include "combat/battle/BattleTool.h"
#include "combat/weapon/WeaponPrototype.h"
#include "core/resource/ResourcesManager.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "progression/inventory/StorehouseManager.h"
#include "progression/item/SItem_Weapon.h"
#include "progression/item/SItem_WeaponConfig.h"
#include "ui/bag/UI_BuffItem.h"
#include "ui/bag/UI_Page_BuffBag.h"
#include "ui/common/ComponentFields.h"
#include "ui/common/PageTools.h"
#include "ui/common/SpriteTexture.h"

#include <cmath>
#include <fmt/format.h>

ENG_REGISTER_COMPONENT(UI_Player, "UI_Player");
// Template buttons reach these methods by the registered strings, so renaming one means changing
// the templates too.
ENG_UI_HANDLER(UI_Player, "UI_Player", ChangeToBuffPage);
ENG_UI_HANDLER(UI_Player, "UI_Player", ChangeToWeaponPage);
ENG_UI_HANDLER(UI_Player, "UI_Player", OnClickClose);

namespace {
// These helpers accept an empty reference or a missing child and then do nothing, so a template
// that lacks a part still gives a working sheet with that part left out.
void playerSetText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
    if (eng::ui::Text* text = t.get()) text->setText(s);
}
void setChildText(eng::Object* root, std::string_view path, const std::string& s) {
    eng::Object* o = root ? root->findChild(path) : nullptr;
    if (auto* t = o ? o->getComponent<eng::ui::Text>() : nullptr) t->setText(s);
}
void playerShow(const eng::Ref<eng::Object>& o, bool on) {
    if (eng::Object* obj = o.get()) obj->setActive(on);
}
} // namespace

// Halves show the rounding: 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string UI_Player::Percent(float v) {
    // The default rounding mode takes halves to the even neighbour.
    return fmt::format("{}%", static_cast<long long>(std::nearbyint(v * 100.f)));
}

void UI_Player::OnEnableUI(EventInfos infos) {
    UI_EventReceiver::OnEnableUI(infos);
    // The sheet holds the player's keys: the monsters wait while it is read, as under the
    // settings page and a story.
    BattleTool::Instance().globalAIEnable = false;
    // This class reads the values only here; code that changes them while the sheet is open has to
    // call RefreshValues itself.
    RefreshValues();
    SelectBuffTab();
}

// Without a main avatar or its property block the texts keep what they last showed.
void UI_Player::RefreshValues() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    const AvatarProperty* p = player ? player->m_property.get() : nullptr;
    if (!p) return;
    playerSetText(attackText, std::to_string(p->baseAttack));
    playerSetText(hpText, std::to_string(p->MaxHp));
    playerSetText(tiliText, fmt::format("{}", p->PhysicalStrength));
    playerSetText(armorText, std::to_string(p->armor));
    playerSetText(armorPenetrationText, std::to_string(p->armorPenetration));
    playerSetText(magicResistanceText, std::to_string(p->magicResistance));
    playerSetText(magicPenetrationText, std::to_string(p->magicPenetration));
    playerSetText(critsProbabilityPhysicsText, Percent(p->critsProbabilityPhysics()));
    // The crit factors are held as the part above a normal hit, so 1 is added for display: 0.5
    // reads "150%". The probabilities are shown as they are, 0.25 as "25%".
    playerSetText(critsFactorPhysicsText, Percent(p->critsFactorPhysics() + 1.f));
    playerSetText(critsProbabilityMagicText, Percent(p->critsProbabilityMagic()));
    playerSetText(critsFactorMagicText, Percent(p->critsFactorMagic() + 1.f));
}

void UI_Player::ChangeToBuffPage() {
    PlayClickSound();
    SelectBuffTab();
}

void UI_Player::ChangeToWeaponPage() {
    PlayClickSound();
    SelectWeaponTab();
}

// Rebuilds the list from nothing each time, so buffs gained or lost since the last visit need no
// comparing. With no buff bar the count stays 0 and the empty-list mask appears.
void UI_Player::SelectBuffTab() {
    if (eng::ui::RectTransform* bg = selectBg.get()) bg->anchoredPosition = glm::vec2(buffTabPos);
    playerShow(weaponPage, false);
    playerShow(buffPage, true);
    // The old entries must be destroyed before the map is cleared: it is the record of what was
    // created, and entries dropped from it unseen would stay under buffRoot beside the new ones.
    for (auto& [effect, entry] : itemDic)
        if (eng::Object* o = entry.get()) eng::Object::destroy(o);
    itemDic.clear();
    size_t count = 0;
    if (UI_Page_BuffBag* bar = UI_Page_BuffBag::Instance()) {
        for (auto [effect, icon] : bar->Items()) {
            // Counted before the entry is made, so the mask tells whether the bar holds buffs,
            // even when the template or buffRoot is missing and no entry can be created.
            ++count;
            eng::Object* entry = buffRoot ? buffItemTemp.instantiate(buffRoot.get(), true) : nullptr;
            if (!entry) continue;
            entry->setName(effect->configName);
            entry->transform().setLocalScale(glm::vec3(1.f));
            auto [title, desc] = effect->GetParseTitleAndDesc();
            setChildText(entry, "Title", title);
            setChildText(entry, "Info", desc);
            eng::Object* iconObject = entry->findChild("Image/Icon");
            auto* image = iconObject ? iconObject->getComponent<eng::ui::Image>() : nullptr;
            // The sprite is taken from the icon already shown in the bar; if any link in that
            // chain is missing, the entry keeps the template's picture.
            if (image && icon && icon->itemImage) image->setSprite(icon->itemImage->sprite());
            // Remembered so that the next SelectBuffTab can destroy it.
            itemDic[effect] = entry;
        }
    }
    playerShow(noBuffMask, count == 0);
}

void UI_Player::SelectWeaponTab() {
    // The mask is switched apart from buffPage, so it has to be hidden here; SelectBuffTab decides
    // on it again from its count.
    playerShow(noBuffMask, false);
    if (eng::ui::RectTransform* bg = selectBg.get()) bg->anchoredPosition = glm::vec2(weaponTabPos);
    playerShow(weaponPage, true);
    playerShow(buffPage, false);
    StorehouseManager& store = StorehouseManager::Instance();
    eng::Object* page = weaponPage.get();
    // An empty weapon slot becomes a null config, which SetItemInfo turns into the empty card.
    auto configOf = [](const std::shared_ptr<SItem_Weapon>& w) { return w ? w->m_weaponConfig.get() : nullptr; };
    SetItemInfo(configOf(store.currentWeapon), page ? page->findChild("Weapon01") : nullptr);
    SetItemInfo(configOf(store.backupWeapon), page ? page->findChild("Weapon02") : nullptr);
}

// The two cards are reused on every visit, so both branches set the picture and all four texts;
// anything left out would still show the previous weapon.
void UI_Player::SetItemInfo(SItem_WeaponConfig* config, eng::Object* card) {
    if (!card) return;
    eng::Object* pic = card->findChild("WeaponPic/UserPicture");
    auto* image = pic ? pic->getComponent<eng::ui::Image>() : nullptr;
    if (!config) {
        if (image) {
            image->setSprite(nullptr);
            // Alpha 0 hides the picture, which would otherwise be drawn as a plain area without a
            // sprite. The filled branch sets full white to bring it back.
            image->color = glm::vec4(1.f, 1.f, 1.f, 0.f);
        }
        setChildText(card, "weaponName", "");
        setChildText(card, "weaponType", "");
        setChildText(card, "weaponDesc", "");
        setChildText(card, "weaponValue", "???");
        return;
    }
    if (image) {
        SpriteTexture::apply(*image, ResourcesManager::instance().LoadSpriteSynchronous(config->itemImagePath, ".jpg"));
        image->color = glm::vec4(1.f);
    }
    setChildText(card, "weaponName", "Lv:" + std::to_string(config->tempLevel) + " " + config->GetDescName());
    std::string desc;
    // Only the first weapon effect is described. Without one the weapon's own description is used;
    // an effect whose description does not have exactly two parts leaves the text empty.
    if (config->weaponEffectList.empty() || !config->weaponEffectList[0]) {
        desc = config->GetDescInfo();
    } else {
        std::vector<std::string> parts = config->weaponEffectList[0]->GetDescInfo();
        if (parts.size() == 2) desc = parts[0] + "\n" + parts[1];
    }
    setChildText(card, "weaponDesc", desc);
    setChildText(card, "weaponType", PageTools::WeaponTypeText(config->prototype));
    // Levels shown to the player start at 1 and the attack lookup at 0, so a weapon at level 3
    // shows GetAttack(2).
    setChildText(card, "weaponValue", std::to_string(config->GetAttack(config->tempLevel - 1)));
    object()->setActive(true);
}

// OnDisableUI can switch the object off and so lead back in here. m_closing stops that second pass
// before it calls OnDisableUI again, and it is reset afterwards so the next closing runs in full.
void UI_Player::onDisable() {
    UI_EventReceiver::onDisable();
    BattleTool::Instance().globalAIEnable = true;
    // Hiding the page from inside its own disable step does nothing more.
    if (m_closing) return;
    m_closing = true;
    OnDisableUI({});
    m_closing = false;
}

void UI_Player::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    UI_EventReceiver::load(f, ctx);
    const ComponentFields text(f, ctx);
    text("attackText", attackText);
    text("hpText", hpText);
    text("tiliText", tiliText);
    text("armorText", armorText);
    text("armorPenetrationText", armorPenetrationText);
    text("magicResistanceText", magicResistanceText);
    text("magicPenetrationText", magicPenetrationText);
    text("critsProbabilityPhysicsText", critsProbabilityPhysicsText);
    text("critsFactorPhysicsText", critsFactorPhysicsText);
    text("critsProbabilityMagicText", critsProbabilityMagicText);
    text("critsFactorMagicText", critsFactorMagicText);
    buffItemTemp = UiTemplateNode::read(f, "buffItemTemp");
    // A key absent from the template leaves its reference empty, which the methods above check
    // before use.
    auto obj = [&](const char* key, eng::Ref<eng::Object>& out) {
        if (auto it = f.find(key); it != f.end()) out = ctx.object(*it);
    };
    obj("buffRoot", buffRoot);
    obj("noBuffMask", noBuffMask);
    obj("buffPage", buffPage);
    obj("weaponPage", weaponPage);
    if (auto it = f.find("selectBg"); it != f.end()) selectBg = ctx.component<eng::ui::RectTransform>(*it);
}
