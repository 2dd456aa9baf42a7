#pragma once
#include "engine/object/Component.h"
#include "engine/ui/UiGeometry.h"

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Material;
class Texture;
}

namespace eng::ui {

class RectTransform;

// Base of what a canvas draws: a colour (with alpha), whether pointers hit it, and an optional
// material (shader "UI" by default). material() gives the graphic its own copy on first use.
// Template fields: "color", "alpha" (over the colour's), "raycastTarget", "material" (name).
class Graphic : public Component {
public:
    glm::vec4 color{1.f};
    // Multiplies color when drawn; a control's state sets it (a button's hover and press).
    glm::vec4 tint{1.f};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    RectTransform* rectTransform() const;

    // The material it was given (none: the canvas default).
    const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // Its own copy, made from the shared material (or the default) on first use.
    Material* material();
    // What it draws with: its own copy, the shared one, or none for the default.
    Material* drawMaterial() const;
    // The texture it samples (none: plain white).
    virtual Texture* mainTexture() const { return nullptr; }
    // A uv of mainTexture() that is plain white, if it has one.
    virtual std::optional<glm::vec2> whiteUv() const { return std::nullopt; }

    // Work before any graphic of the frame is drawn (texts draw their new glyphs), so that
    // textures stay the same while the frame's batches are made.
    virtual void prepare() {}
    // Appends its quads in screen pixels.
    virtual void populate(UiGeometry& out, const glm::mat3& toScreen) = 0;

    // The default material of UI graphics (shader "UI").
    static std::shared_ptr<Material> defaultMaterial();

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void awake() override;

private:
    std::shared_ptr<Material> m_sharedMaterial;
    std::shared_ptr<Material> m_ownMaterial;
};

} // namespace eng::ui
