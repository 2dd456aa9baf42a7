/*
 * Displays one effect's mask and text and links the icon to the tips of the buff bar. UpdateItem
 * takes finished values and does no timing of its own; the pointer handlers pass the effect to the
 * UI_Page_BuffBag instance or tell it to close the tip.
 */
#include "ui/bag/UI_BuffItem.h"

#include "effects/framework/EffectBase.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/bag/UI_Page_BuffBag.h"

ENG_REGISTER_COMPONENT(UI_BuffItem, "UI_BuffItem");

void UI_BuffItem::UpdateItem(float maskProcess, const std::string& textValue) {
    if (eng::ui::Image* m = mask.get()) m->setFillAmount(maskProcess);
    // Set only when it differs, so repeated calls with the same text leave the Text alone.
    if (eng::ui::Text* t = itemText.get(); t && t->text() != textValue) t->setText(textValue);
}

void UI_BuffItem::onPointerEnter(eng::ui::PointerEvent&) {
    EffectBase* effect = targetEffect.get();
    UI_Page_BuffBag* bar = UI_Page_BuffBag::Instance();
    // An effect that has ended opens no tip, even if its icon is still on screen.
    if (!effect || effect->ifEffEnd || !bar) return;
    const eng::ui::RectTransform* rt = eng::ui::RectTransform::of(object());
    bar->ShowTips(effect, rt ? glm::vec3(rt->position(), 0.f) : glm::vec3(0.f));
}

void UI_BuffItem::onPointerExit(eng::ui::PointerEvent&) {
    // The effect is not checked here, so a tip opened before the effect ended still closes.
    if (UI_Page_BuffBag* bar = UI_Page_BuffBag::Instance()) bar->CloseTips();
}

void UI_BuffItem::load(const nlohmann::json& f, eng::TemplateContext& ctx) {
    auto image = [&](const char* name, eng::Ref<eng::ui::Image>& into) {
        if (auto it = f.find(name); it != f.end()) into = ctx.component<eng::ui::Image>(*it);
    };
    image("itemImage", itemImage);
    image("mask", mask);
    image("itemSmallIcon", itemSmallIcon);
    if (auto it = f.find("itemText"); it != f.end()) itemText = ctx.component<eng::ui::Text>(*it);
}
