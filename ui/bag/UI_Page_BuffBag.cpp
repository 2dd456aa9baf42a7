/*
 * Keeps an icon object for each effect added to the bar, in a map keyed by the effect's address,
 * and fills, updates and destroys those icons on request. Lookups go through prune, so entries
 * whose effect or icon has died are never handed out. Enabling the bar publishes it for static
 * callers and subscribes it to the player's death and the battle's end, both of which empty the
 * map; disabling undoes both steps.
 */
#include "ui/bag/UI_Page_BuffBag.h"

#include "combat/battle/BattleBase.h"
#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleTool.h"
#include "core/resource/ResourcesManager.h"
#include "effects/buff/BuffBar.h"
#include "effects/framework/EffectBase.h"
#include "effects/framework/EffectBaseConfig.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/bag/UI_BuffItem.h"
#include "ui/common/SpriteTexture.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(UI_Page_BuffBag, "UI_Page_BuffBag");

const std::vector<std::string> UI_Page_BuffBag::RomanDigits = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ"};

void UI_Page_BuffBag::onEnable() {
    s_instance = this;
    BattleTool::Instance().m_IEventGroup.AddEvent(AvatarBattleEventType::playerDead,
                                                  EventCallBack(this, &UI_Page_BuffBag::OnPlayerAvatarDead));
    // The manager is remembered so that onDisable unsubscribes from the one used here, even if
    // BattleManager::instance has changed in between.
    m_battle = BattleManager::instance;
    if (BattleManager* battle = m_battle.get())
        battle->m_battleEventGroup.AddEvent(BattleEventType::OnBattleEnd, EventCallBack(this, &UI_Page_BuffBag::Clear));
}

void UI_Page_BuffBag::onDisable() {
    // Another bar may have been enabled since and taken over the instance; it must not be
    // unpublished by this one.
    if (s_instance.get() == this) s_instance.reset();
    BattleTool::Instance().m_IEventGroup.RemoveEvent(AvatarBattleEventType::playerDead,
                                                     EventCallBack(this, &UI_Page_BuffBag::OnPlayerAvatarDead));
    if (BattleManager* battle = m_battle.get())
        battle->m_battleEventGroup.RemoveEvent(BattleEventType::OnBattleEnd, EventCallBack(this, &UI_Page_BuffBag::Clear));
    m_battle.reset();
}

// The key is a bare address, which a new effect may reuse once an old one is freed. Pruning before
// a lookup keeps the old entry from answering for the newcomer.
void UI_Page_BuffBag::prune() {
    for (auto it = itemDic.begin(); it != itemDic.end();)
        it = (!it->second.effect || !it->second.item) ? itemDic.erase(it) : std::next(it);
}

UI_BuffItem* UI_Page_BuffBag::ItemOf(EffectBase* effect) {
    prune();
    auto it = itemDic.find(effect);
    return it == itemDic.end() ? nullptr : it->second.item.get();
}

size_t UI_Page_BuffBag::itemCount() {
    prune();
    return itemDic.size();
}

std::vector<std::pair<EffectBase*, UI_BuffItem*>> UI_Page_BuffBag::Items() {
    prune();
    std::vector<std::pair<EffectBase*, UI_BuffItem*>> out;
    for (auto& [key, entry] : itemDic) out.emplace_back(entry.effect.get(), entry.item.get());
    return out;
}

// Does nothing for a null effect or one that already has an icon, so repeated calls do not stack
// icons. The entry is stored last, once the icon is complete.
void UI_Page_BuffBag::AddBuffItem(EffectBase* targetEffect) {
    if (!targetEffect || ItemOf(targetEffect)) return;
    eng::Object* parent = itemParent ? itemParent.get() : object();
    eng::Object* copy = itemTemp.instantiate(parent, false);
    if (!copy) return;
    UI_BuffItem* item = copy->getComponent<UI_BuffItem>();
    if (!item) {
        // A template without the component would otherwise leave an orphan under the parent that
        // no map entry could remove.
        eng::Object::destroyImmediate(copy);
        return;
    }
    item->targetEffect = targetEffect;
    item->UpdateItem(0.f, "");
    const std::optional<Sprite> picture =
        ResourcesManager::instance().LoadSpriteSynchronous(targetEffect->itemImagePath, ".png");
    if (eng::ui::Image* image = item->itemImage.get()) SpriteTexture::apply(*image, picture);
    copy->transform().setLocalScale(glm::vec3(1.f));
    copy->transform().setLocalPosition(glm::vec3(0.f));
    copy->setName("BuffItem_" + targetEffect->configName);
    if (eng::ui::Image* small = item->itemSmallIcon.get()) {
        const std::optional<Sprite> icon = targetEffect->config ? targetEffect->config->ParseItemIconResources() : std::nullopt;
        SpriteTexture::apply(*small, icon);
        // With no kind icon, also when the effect has no config, alpha 0 hides the image while its
        // object stays active.
        small->color = icon ? glm::vec4(1.f) : glm::vec4(1.f, 1.f, 1.f, 0.f);
    }
    if (eng::ui::Text* text = item->itemText.get()) text->setText(targetEffect->GetLevelTips());
    copy->setActive(true);
    itemDic[targetEffect] = Entry{targetEffect, item};
}

void UI_Page_BuffBag::UpdateItem(EffectBase* targetEffect, float maskProcess, const std::string& textValue) {
    if (UI_BuffItem* item = ItemOf(targetEffect)) item->UpdateItem(maskProcess, textValue);
}

void UI_Page_BuffBag::UpdateItem(EffectBase* targetEffect, int currentFrame, int lastTriggerFrame, float triggerInterval,
                                 const std::string& textValue) {
    const float mask = BuffBar::CoolDownMask(currentFrame, lastTriggerFrame, triggerInterval);
    if (UI_Page_BuffBag* bar = Instance()) bar->UpdateItem(targetEffect, mask, textValue);
}

void UI_Page_BuffBag::RemoveItem(EffectBase* targetEffect) {
    prune();
    auto it = itemDic.find(targetEffect);
    if (it == itemDic.end()) return;
    // Taken before the erase, which invalidates the iterator. The item needs no null check because
    // prune has just dropped entries without one.
    eng::Object* icon = it->second.item->object();
    itemDic.erase(it);
    eng::Object::destroyImmediate(icon);
}

void UI_Page_BuffBag::ShowTips(EffectBase* targetEffect, glm::vec3 pos) {
    eng::ui::Text* tips = itemTips.get();
    if (!tips || !targetEffect) return;
    if (auto* rt = eng::ui::RectTransform::of(tips->object())) rt->setPosition(glm::vec2(pos) + glm::vec2(0.f, 50.f));
    tips->object()->setActive(true);
    const auto [title, desc] = targetEffect->GetParseTitleAndDesc();
    tips->setText(title + "\n" + desc);
}

void UI_Page_BuffBag::CloseTips() {
    if (eng::ui::Text* tips = itemTips.get()) tips->object()->setActive(false);
}

// The map is emptied at once although the icons live on until the frame ends, so a lookup in
// between finds nothing. No prune runs here, hence the check on the item.
void UI_Page_BuffBag::Clear(EventInfos&) {
    for (auto& [key, entry] : itemDic)
        if (UI_BuffItem* item = entry.item.get()) eng::Object::destroy(item->object());
    itemDic.clear();
}

void UI_Page_BuffBag::OnPlayerAvatarDead(EventInfos& objs) { Clear(objs); }

// Counts characters by their UTF-8 lead byte, so a break never splits a well-formed one. "abcd"
// with a limit of 2 gives "ab\ncd\n", including a break at the very end. A limit of 0 or less
// returns the text unchanged and keeps the modulo from dividing by zero.
std::string UI_Page_BuffBag::InsertLineBreaks(const std::string& text, int maxCharacters) {
    if (maxCharacters <= 0) return text;
    std::string out;
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        // Whole UTF-8 characters.
        size_t len = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        // append stops at the end of the string, so a cut-off last character copies just the bytes
        // that are there.
        out.append(text, i, len);
        i += len;
        if (++n % maxCharacters == 0) out += '\n';
    }
    return out;
}

void UI_Page_BuffBag::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    itemTemp = UiTemplateNode::read(f, "itemTemp");
    // Without this field itemParent stays unset and AddBuffItem hangs icons under the bar's own
    // object.
    if (auto it = f.find("itemParent"); it != f.end()) itemParent = ctx.object(*it);
    if (auto it = f.find("itemTips"); it != f.end()) itemTips = ctx.component<eng::ui::Text>(*it);
}
