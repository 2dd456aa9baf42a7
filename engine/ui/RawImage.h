#pragma once
#include "engine/ui/Graphic.h"

#include <memory>

namespace eng {
class RenderTarget;
}

namespace eng::ui {

// A texture shown as it is (a render texture, a capture), tinted by the colour, with the part
// of it given by the uv rectangle. Without a texture it is a plain coloured rectangle.
// Template fields: "texture" (texture name), "uvRect" ([x, y, w, h] in 0..1).
class RawImage : public Graphic {
public:
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> t) { m_texture = std::move(t); }
    // The colour texture of a render target (kept alive with the texture).
    void setRenderTarget(const RenderTarget& rt);

    Texture* mainTexture() const override { return m_texture.get(); }
    void populate(UiGeometry& out, const glm::mat3& toScreen) override;
    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    std::shared_ptr<Texture> m_texture;
};

} // namespace eng::ui
