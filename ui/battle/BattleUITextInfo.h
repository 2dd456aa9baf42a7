#pragma once
#include "engine/object/Ref.h"
#include "core/display/TextInfoType.h"

#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace eng {
class Object;
namespace ui {
class RectTransform;
class Text;
} // namespace ui
} // namespace eng

// One floating text of the display: a copy of the display's text template and what it shows.
class BattleUITextInfo {
public:
    eng::Ref<eng::ui::Text> m_text;
    eng::Ref<eng::Object> target;
    std::string info;
    float duration = 0.f;
    float currentTime = 0.f;
    TextInfoType textType = TextInfoType::physicsDamage;
    bool ifBaoJi = false;
    eng::Ref<eng::ui::RectTransform> rectTrans;
    std::function<void()> RefreshTransformFunc;
    glm::vec3 worldPos{0.f};
    // Where a tip was placed on the screen (it stays there while the camera moves).
    glm::vec2 screenPos{0.f};

    // (Re)starts the record: age 0, the text and the kind.
    void SetBattleUITextInfo(eng::Object* target, const std::string& info, TextInfoType textType, float duration,
                             bool ifBaoJi);
};
