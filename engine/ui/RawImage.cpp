/*
 * Draws a texture, or a plain colour without one, as one quad over the whole rectangle, with no
 * filling or cropping of the shape.
 */
#include "engine/ui/RawImage.h"

#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/resource/Fields.h"

namespace eng::ui {

ENG_REGISTER_COMPONENT(RawImage, "RawImage");

void RawImage::setRenderTarget(const RenderTarget& rt) { m_texture = rt.colorTexture(); }

void RawImage::populate(UiGeometry& out, const glm::mat3& m) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectTransform::Rect r = rt->rect();
    // uvRect holds a corner and a size, while rect() takes two corners: (0.5, 0, 0.5, 1) becomes
    // (0.5, 0) to (1, 1), the right half.
    out.rect(m, r.min, r.max, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, color);
}

void RawImage::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    Graphic::load(f, ctx);
    std::string t;
    fields.get("texture", t);
    if (!t.empty()) m_texture = Texture::load(t);
    fields.get("uvRect", uvRect);
}

} // namespace eng::ui
