#pragma once
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <memory>
#include <string>

class AvatarProperty;
namespace eng {
class Material;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace eng

// The bar of one non-player avatar, copied from a template by the battle display: HP and
// toughness drawn by their own material copies ("_ColorFactor2" the value, "_ColorFactor1" the
// trailing value, "_Color2" the toughness fill), an optional HP number (allies only) and the
// boss's name. Shown for the display's timeOfUIExist seconds after each refresh, then hidden
// (boss bars stay). A toughness break refills the toughness bar in the recovery colour.
// Template fields: "m_ImageHP", "m_PhysicalStrength", "m_Toughness", "m_NameInfo", "text_hp",
// "valueFollowSpeed".
class SceneAvatarUIInfo : public eng::Component {
public:
    eng::Ref<eng::ui::Image> m_ImageHP;
    eng::Ref<eng::ui::Image> m_PhysicalStrength;
    eng::Ref<eng::ui::Image> m_Toughness;
    eng::Ref<eng::ui::Text> m_NameInfo;
    eng::Ref<eng::ui::Text> text_hp;
    eng::Ref<AvatarProperty> targetProperty;
    std::shared_ptr<eng::Material> m_matHP, m_matToughness;
    float valueFollowSpeed = 1.f;
    float hpValueDelay = 1.f;
    float toughnessValueDelay = 1.f;
    float hpValuBG = 1.f;
    float rigidValueBG = 1.f;
    float curDuration = 0.f;
    bool ifEnable = false;

    void SetUIInfo(AvatarProperty* property, const std::string& avatarName);
    // Takes the current values and shows the bar again for the display's time.
    void RefreshInfo();
    // Fills the toughness bar from 0 to 1 over duration seconds of real time (set every 0.02 s) in
    // the recovery colour, then restores the toughness colour.
    void ShowToughnessRecover(float duration);
    bool recovering();

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    static eng::Task Recover(eng::Ref<SceneAvatarUIInfo> self, float duration);
    bool showsAlways() const;
    uint64_t m_recover = 0;
};
