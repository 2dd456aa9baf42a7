#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class AvatarProperty;
namespace eng {
class Material;
}
namespace eng::ui {
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace eng::ui

// The player's panel of the battle display: the HP bar with a trailing bar that falls slowly
// after damage and jumps up on a heal, the HP and SP texts, the SP bar, and one stamina pip
// per 30 points that shakes when an action lacks stamina.
// Template fields: "m_slider_hp", "m_slider_hpSmooth", "m_slider_sp" (sliders), "m_TextHP",
// "m_Text_sp" (texts), "psRoot" (the pip row), "hpSmoothSpeed", "disablePsStartsColor".
class PlayerUIManager : public eng::Component {
public:
    static constexpr float kStaminaPerPip = 30.f;
    static constexpr float kShakeIntensity = 12.f;

    eng::Ref<eng::ui::Slider> m_slider_hp;
    eng::Ref<eng::ui::Slider> m_slider_hpSmooth;
    float hpSmoothSpeed = 1.f;
    eng::Ref<eng::ui::Text> m_TextHP;
    eng::Ref<eng::ui::RectTransform> psRoot;
    eng::Ref<eng::ui::Text> m_Text_sp;
    eng::Ref<eng::ui::Slider> m_slider_sp;
    eng::Ref<AvatarProperty> targetProperty;
    std::vector<eng::Ref<eng::ui::Image>> psStartsList;
    glm::vec2 originalPos{0.f};
    glm::vec4 disablePsStartsColor{0.6862f, 0.4235f, 0.2431f, 0.7725f};
    float lastFramePs = -1.f;
    // The display's fade value the pips were last coloured at.
    float lastFrameShown = -1.f;
    float curPhysicalStrength = 0.f;
    bool ifEnable = false;

    // Set up for the player: the panel drawn at once, the trailing bar level with the HP bar.
    void SetUIInfo(AvatarProperty* property, const std::string& avatarName);
    void RefreshInfo();
    // Shakes the pip row for the configured shake time (a new shake restarts it).
    void DoPsShake();
    bool shaking();
    void SetPsStarts(bool enable);
    void ShowPSChangeValue(float value) { (void)value; }
    // Nobody calls it: moves the material's trailing value towards targetValue.
    static bool UpdateMaterial(eng::Material* material, float offsetValue, float targetValue);
    // The pips from the stamina now (nothing when it has not changed since the last refresh).
    void RefreshPips();
    // The SP label follows a language switch at once.
    void OnLanguageChange(EventInfos& infos);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    // The SP text from the battle's SP; returns the SP fraction.
    float ShowSpText();
    static eng::Task Shake(eng::Ref<PlayerUIManager> self, float duration);
    AvatarProperty* property() const;
    uint64_t m_shake = 0;
};
