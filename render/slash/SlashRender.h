#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {
class Material;
class Object;
class Transform;
} // namespace eng

// The slash light: lights a struck character along the plane of the blow. It lives on a child
// "SlashRender" of the character's object; enabling it switches "SLASH_LIGHT" on the
// character's own materials, which then get the plane ("SlashPlaneMatrix") every frame, hold
// the light for fixedShowTime and fade it to 0 over fadeShowTime (real time, set every
// 0.02 s); a step later it disables itself. Template fields: the settings below by name.
class SlashRender : public eng::Component {
public:
    glm::vec4 slashColor{1.f, 0.f, 0.f, 1.f};
    float slashSmooth = 0.15f;
    float slashColorPow = 100.f;
    float fixedShowTime = 0.2f;
    float fadeShowTime = 0.2f;
    // The character's own materials (a material gone since is skipped).
    std::vector<std::weak_ptr<eng::Material>> matList;
    uint64_t fadeCoro = 0;

    // Finds the light on the target or its active children or makes it; places it at the
    // target's position plus its capsule's centre, turned like slashTrans, and enables it (a
    // light already on only moves).
    static void AddSlash(eng::Object* targetGo, const eng::Transform& slashTrans);
    // Columns (right, 0), (up, 0), (forward, 0), (position, 1).
    static glm::mat4 BuildMatrix(const glm::vec3& right, const glm::vec3& up, const glm::vec3& forward,
                                 const glm::vec3& position);

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
