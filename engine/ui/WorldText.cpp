/*
 * Shows a single line of text in the world as a mesh of glyph quads, centred on the object's
 * origin. Setters mark the layout dirty, and mesh(), called each lateUpdate(), lays the text out
 * again when it is dirty or the font's version has moved on. The version matters because glyph uvs
 * point into the font's atlas, which is redrawn as it grows or is cleared. Colour sits on the
 * material, so changing it needs no new layout.
 */
#include "engine/ui/WorldText.h"

#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace eng::ui {

ENG_REGISTER_COMPONENT(WorldText, "WorldText");

void WorldText::setText(std::string s) {
    if (s == m_text) return;
    m_text = std::move(s);
    m_dirty = true;
}

void WorldText::setHeight(float h) {
    // Negative heights become 0, for which layout() makes an empty mesh.
    h = std::max(0.f, h);
    if (h == m_height) return;
    m_height = h;
    m_dirty = true;
}

void WorldText::setFontSize(int px) {
    px = std::clamp(px, 1, 256);
    if (px == m_fontSize) return;
    m_fontSize = px;
    m_dirty = true;
}

void WorldText::setColor(const glm::vec4& c) {
    m_color = c;
    if (m_material) m_material->setColor("_Color", c);
}

// A null font is allowed: mesh() puts the default font in its place.
void WorldText::setFont(std::shared_ptr<Font> f) {
    m_font = std::move(f);
    m_dirty = true;
}

void WorldText::copyStyle(const WorldText& from) {
    setFont(from.m_font);
    setFontSize(from.m_fontSize);
    setHeight(from.m_height);
    setColor(from.m_color);
}

void WorldText::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    // Each field starts from the current value, so one missing from the template changes nothing
    // and does not mark the layout dirty.
    std::string s = m_text;
    fields.get("text", s);
    setText(s);
    std::string font;
    if (fields.get("font", font) && !font.empty()) setFont(Font::load(font));
    int px = m_fontSize;
    fields.get("fontSize", px);
    setFontSize(px);
    float h = m_height;
    fields.get("height", h);
    setHeight(h);
    glm::vec4 c = m_color;
    fields.getColor("color", c);
    setColor(c);
}

// Uses the object's MeshRenderer if there is one, else adds it. A colour set before this point was
// only stored, and reaches the material here.
void WorldText::awake() {
    auto shader = Shader::find("Unlit");
    m_material = std::make_shared<Material>(shader, "WorldText");
    m_material->setColor("_Color", m_color);
    auto* r = object()->getComponent<MeshRenderer>();
    if (!r) r = object()->addComponent<MeshRenderer>();
    r->setSharedMaterial(m_material);
    r->castShadows = false;
    r->setMesh(mesh());
}

const std::shared_ptr<Mesh>& WorldText::mesh() {
    if (!m_mesh) m_mesh = std::make_shared<Mesh>("WorldText");
    if (!m_font) m_font = Font::defaultFont();
    // Passing m_dirty tells layout() whether the text or style changed; a relayout caused by the
    // font alone does not repeat the warning about long text.
    if (m_dirty || (m_font && m_font->version() != m_fontVersion)) layout(m_dirty);
    return m_mesh;
}

void WorldText::lateUpdate() { mesh(); }

void WorldText::layout(bool changed) {
    m_dirty = false;
    ++m_layouts;
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    if (m_font && !m_text.empty() && m_height > 0.f) {
        auto chars = RichText::parse(m_text, false);
        const int px = m_fontSize;
        // A line, and no more than the atlas holds at this size.
        const size_t room = std::min(kMaxCharacters, static_cast<size_t>(Font::glyphRoom(px)));
        if (chars.size() > room) {
            if (changed)
                logWarning("WorldText \"{}\": a text of {} characters at size {}; only the first {} are shown",
                           object()->name(), chars.size(), px, room);
            chars.resize(room);
        }
        // Each glyph is asked for once a pass. A pass that redrew the atlas (it grew, or was
        // full and cleared) is done once more; if that one redraws it again the text does not
        // fit the atlas, and the glyphs drawn before the last clear are left out.
        std::vector<Font::Glyph> glyphs;
        std::vector<uint64_t> drawnAt;
        // Say the version goes from 4 to 5 at the third glyph: the first pass records 4, 4, 5, and
        // the second, finding all glyphs present, records 5 throughout.
        for (int pass = 0; pass < 2; ++pass) {
            glyphs.clear();
            drawnAt.clear();
            const uint64_t before = m_font->version();
            for (const auto& c : chars) {
                glyphs.push_back(m_font->glyph(c.codepoint, px));
                // Read after glyph(), so a glyph whose own request redrew the atlas counts as
                // drawn in the new one.
                drawnAt.push_back(m_font->version());
            }
            if (m_font->version() == before) break;
        }
        const uint64_t now = m_font->version();
        const float asc = m_font->ascender(px), desc = m_font->descender(px);
        // Scales font pixels to world units: ascender 24, descender 8 and height 0.5 give 0.5 / 32
        // = 0.015625. The floor of 1 avoids dividing by zero.
        const float k = m_height / std::max(1.f, asc + desc);
        float width = 0.f;
        for (const auto& g : glyphs) width += g.advance;
        float x = -width * 0.5f;
        // Centres the line vertically: with ascender 24 and descender 8 the baseline is at -8, and
        // the line spans -16 to 16.
        const float base = (desc - asc) * 0.5f;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            const Font::Glyph& g = glyphs[i];
            // Glyphs with no area, or whose atlas place is out of date, get no quad but still
            // advance x, so the rest keep their positions.
            if (g.size.x > 0.f && g.size.y > 0.f && drawnAt[i] == now) {
                // bearing.y is the glyph's top above the baseline, so subtracting the height gives
                // its bottom edge.
                const glm::vec2 mn(x + g.bearing.x, base + g.bearing.y - g.size.y);
                const glm::vec2 mx = mn + g.size;
                const auto first = static_cast<uint32_t>(verts.size());
                const glm::vec2 corners[4] = {{mn.x, mn.y}, {mn.x, mx.y}, {mx.x, mx.y}, {mx.x, mn.y}};
                const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMin.y}, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y},
                                          {g.uvMax.x, g.uvMin.y}};
                for (int j = 0; j < 4; ++j) {
                    Vertex v;
                    v.position = glm::vec3(corners[j] * k, 0.f);
                    v.normal = v.smoothNormal = {0.f, 0.f, -1.f};
                    v.uv = uvs[j];
                    verts.push_back(v);
                }
                // Indices are offset by the vertices already present: the second quad uses 4, 5, 6
                // and 4, 6, 7.
                idx.insert(idx.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
            }
            x += g.advance;
        }
        // Laid out for the atlas as it stands now, even one this text overflowed: again only
        // when the font changes after this.
        m_fontVersion = now;
    }
    // Also reached with no text, where the empty arrays clear what the mesh showed before.
    m_mesh->set(std::move(verts), std::move(idx));
    if (m_material && m_font) m_material->setTexture("_MainTex", m_font->texture());
}

} // namespace eng::ui
