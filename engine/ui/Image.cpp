/*
 * Turns a sprite, or a plain colour, into quads for the canvas. setSprite() stores the shown part
 * as a uv range, and populate() takes the rectangle from the RectTransform and trims both by the
 * fill amount. Straight fills stay a single quad, while a partial radial fill goes to radial(),
 * which emits a fan. Positions stay in the rectangle's own space until the matrix takes them to
 * the screen.
 */
#include "engine/ui/Image.h"

#include "engine/gfx/Texture.h"
#include "engine/object/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Image, "Image");

// The finite check comes first because std::clamp would let NaN through; NaN and infinities become
// 0, which draws nothing when filled.
void Image::setFillAmount(float f) { m_fillAmount = std::isfinite(f) ? std::clamp(f, 0.f, 1.f) : 0.f; }

void Image::setSprite(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    m_uvMin = glm::vec2(0.f);
    m_uvMax = glm::vec2(1.f);
}

void Image::setSprite(std::shared_ptr<Texture> texture, glm::vec4 r) {
    m_texture = std::move(texture);
    // Without a texture of real size the division below has no meaning, so the uv range falls back
    // to the whole texture.
    if (!m_texture || m_texture->width() <= 0 || m_texture->height() <= 0) {
        m_uvMin = glm::vec2(0.f);
        m_uvMax = glm::vec2(1.f);
        return;
    }
    const glm::vec2 size(static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height()));
    // Pixels to uv: the rectangle (32, 16, 64, 64) of a 128 x 128 texture gives (0.25, 0.125) to
    // (0.75, 0.625).
    m_uvMin = glm::vec2(r.x, r.y) / size;
    m_uvMax = glm::vec2(r.x + r.z, r.y + r.w) / size;
}

void Image::populate(UiGeometry& out, const glm::mat3& m) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectTransform::Rect r = rt->rect();
    glm::vec2 min = r.min, max = r.max, uvMin = m_uvMin, uvMax = m_uvMax;
    if (type == Type::Filled) {
        if (m_fillAmount <= 0.f) return;
        if (fillMethod == FillMethod::Radial360) {
            // A full turn falls through to the plain quad below, which covers the same area.
            if (m_fillAmount < 1.f) return radial(out, m, min, max);
        } else {
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            const float f = m_fillAmount;
            // Rectangle and uv are cut by the same fraction, so the picture is cropped and not
            // squeezed. For x from 0 to 200, uv 0 to 1 and amount 0.25, origin 0 keeps 0 to 50
            // with uv 0 to 0.25; any other origin keeps 150 to 200 with uv 0.75 to 1.
            if (fillOrigin == 0) {
                max[axis] = min[axis] + (max[axis] - min[axis]) * f;
                uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * f;
            } else {
                min[axis] = max[axis] - (max[axis] - min[axis]) * f;
                uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * f;
            }
        }
    }
    out.rect(m, min, max, uvMin, uvMax, color);
}

// A clockwise sweep from the top of the fill amount of a full turn, as a fan of triangles.
void Image::radial(UiGeometry& out, const glm::mat3& m, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    auto edge = [&](float angle) {
        // From the centre towards the angle (0 up, clockwise) to the rectangle's border.
        const glm::vec2 d(std::sin(angle), std::cos(angle));
        // Distance along d to the vertical sides, and below to the horizontal ones; the nearer is
        // the border. A direction almost parallel to a side gets a huge distance instead of a
        // division by zero.
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    auto uvOf = [&](glm::vec2 p) {
        // The lower bound keeps an empty rectangle from dividing by zero.
        const glm::vec2 t = (p - min) / glm::max(max - min, glm::vec2(1e-6f));
        return m_uvMin + (m_uvMax - m_uvMin) * t;
    };
    auto screen = [&](glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.f)); };
    const float total = m_fillAmount * 6.28318531f;
    // A full turn would have 32 steps, so an amount of 0.25 gives 8 steps of 11.25 degrees; tiny
    // amounts still get one.
    const int segments = std::max(1, static_cast<int>(std::ceil(m_fillAmount * 32.f)));
    glm::vec2 prev = edge(0.f);
    for (int i = 1; i <= segments; ++i) {
        const glm::vec2 next = edge(total * static_cast<float>(i) / static_cast<float>(segments));
        // quad() takes four corners, so the last is repeated to make a triangle.
        const glm::vec2 pos[4] = {screen(c), screen(prev), screen(next), screen(next)};
        const glm::vec2 uv[4] = {uvOf(c), uvOf(prev), uvOf(next), uvOf(next)};
        out.quad(pos, uv, color);
        prev = next;
    }
}

void Image::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    Graphic::load(f, ctx);
    std::string s;
    fields.get("sprite", s);
    if (!s.empty()) {
        auto tex = Texture::load(s);
        glm::vec4 r(0.f);
        if (tex && fields.get("spriteRect", r)) {
            setSprite(tex, r);
        } else {
            setSprite(tex);
        }
    }
    std::string t;
    fields.get("imageType", t);
    // Other values leave the type as it was.
    if (t == "filled") type = Type::Filled;
    std::string fm;
    fields.get("fillMethod", fm);
    if (fm == "vertical") fillMethod = FillMethod::Vertical;
    else if (fm == "radial360") fillMethod = FillMethod::Radial360;
    fields.get("fillOrigin", fillOrigin);
    // Goes through the setter so that template values are clamped too.
    float amount = m_fillAmount;
    fields.get("fillAmount", amount);
    setFillAmount(amount);
}

} // namespace eng::ui
