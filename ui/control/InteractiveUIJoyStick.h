#pragma once
#include "core/event/EventCallBack.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace eng {
class Camera;
namespace ui {
class RectTransform;
}
} // namespace eng

// A stick that sends a unit direction (and a move) before each battle update while dragged
// ("InteractiveUIJoyStick", fields "m_stick" (the knob), "stickRange").
class InteractiveUIJoyStick : public eng::Component, public eng::ui::PointerHandler {
public:
    eng::Ref<eng::ui::RectTransform> m_stick;
    float stickRange = 100.f;
    // The camera of its canvas: screen-space canvases need none.
    eng::Ref<eng::Camera> camera_ui;
    eng::Ref<eng::ui::RectTransform> m_rectTrans;
    bool dragState = false;
    glm::vec2 dragDir() const { return m_dragDir; }

    bool handles(Kind k) const override { return k == Kind::Drag || k == Kind::EndDrag; }
    void onDrag(eng::ui::PointerEvent& e) override;
    void onEndDrag(eng::ui::PointerEvent& e) override;
    void BeforeBattleUpdate(EventInfos& infos);
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;

private:
    glm::vec2 m_dragDir{0.f};
};
