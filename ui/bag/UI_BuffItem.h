#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <string>

class EffectBase;
namespace eng::ui {
class Image;
class Text;
} // namespace eng::ui

// One icon of the buff bar: the effect's picture, its cool-down mask (an image filled by the
// mask value), a short text (the level numeral) and the small kind icon. Pointing at it shows
// the effect's tooltip while the effect runs. Template fields: "itemImage", "mask",
// "itemText", "itemSmallIcon".
class UI_BuffItem : public eng::Component, public eng::ui::PointerHandler {
public:
    eng::Ref<eng::ui::Image> itemImage;
    eng::Ref<eng::ui::Image> mask;
    eng::Ref<eng::ui::Text> itemText;
    eng::Ref<eng::ui::Image> itemSmallIcon;
    eng::Ref<EffectBase> targetEffect;

    void UpdateItem(float maskProcess, const std::string& textValue);

    bool handles(Kind k) const override { return k == Kind::Enter || k == Kind::Exit; }
    void onPointerEnter(eng::ui::PointerEvent& e) override;
    void onPointerExit(eng::ui::PointerEvent& e) override;
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
};
