#pragma once
#include "engine/ui/Graphic.h"

#include <memory>

namespace eng::ui {

// A picture: a sprite (a texture and the part of it in pixels) tinted by the colour, or a
// plain coloured rectangle without one. A filled image shows only the fill amount of itself,
// cut horizontally, vertically or as a clockwise sweep from the top.
// Template fields: "sprite" (texture name), "spriteRect" ([x, y, w, h] pixels), "imageType"
// ("simple", "filled"), "fillMethod" ("horizontal", "vertical", "radial360"), "fillOrigin"
// (0: left/bottom, 1: right/top), "fillAmount".
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float f);

    // The whole texture, or a part of it in pixels (x, y from the bottom left, w, h).
    void setSprite(std::shared_ptr<Texture> texture);
    void setSprite(std::shared_ptr<Texture> texture, glm::vec4 pixelRect);
    const std::shared_ptr<Texture>& sprite() const { return m_texture; }

    Texture* mainTexture() const override { return m_texture.get(); }
    void populate(UiGeometry& out, const glm::mat3& toScreen) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    void radial(UiGeometry& out, const glm::mat3& m, glm::vec2 min, glm::vec2 max);
    std::shared_ptr<Texture> m_texture;
    glm::vec2 m_uvMin{0.f}, m_uvMax{1.f};
    float m_fillAmount = 1.f;
};

} // namespace eng::ui
