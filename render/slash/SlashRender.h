#pragma once
#include "engine/object/Component.h"

namespace eng {
class Object;
class Transform;
} // namespace eng

// The slash light: a short mark across an avatar struck by the player's swing, drawn by the
// particle parts of its template "Effect/SlashRender". It lives on a child "SlashRender" of the
// avatar's model, is played again by every slash and hides itself after showTime seconds.
// Template field: "showTime".
class SlashRender : public eng::Component {
public:
    float showTime = 0.3f;

    // Finds the mark among the target's children or makes it; places it at the target's
    // position plus its capsule's centre, turned like slashTrans, and plays it.
    static void AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;
    float age() const { return m_age; }

protected:
    void onEnable() override;
    void update() override;

private:
    float m_age = 0.f;
};
