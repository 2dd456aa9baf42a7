#pragma once
#include "engine/object/Component.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace eng {
class Material;
class Mesh;
} // namespace eng

namespace eng::ui {

class Font;

// A line of text standing in the world: the glyphs of a font's atlas as quads in the object's
// x-y plane (x to the right, y up, read from -z), centred on the object, one line `height`
// units tall; drawn by a mesh renderer of the object with the "Unlit" shader, blended over
// the scene. Template fields: "text", "font" (default "Default"), "fontSize" (the glyphs'
// size in pixels), "height", "color". At most kMaxCharacters are shown (a line, not a page),
// and no more than Font::glyphRoom(fontSize); the glyphs are laid out once per change of the
// text, its look or the font's atlas.
class WorldText : public Component {
public:
    static constexpr size_t kMaxCharacters = 256;

    const std::string& text() const { return m_text; }
    void setText(std::string s);
    float height() const { return m_height; }
    void setHeight(float h);
    int fontSize() const { return m_fontSize; }
    void setFontSize(int px);
    const glm::vec4& color() const { return m_color; }
    void setColor(const glm::vec4& c);
    const std::shared_ptr<Font>& font() const { return m_font; }
    void setFont(std::shared_ptr<Font> f);
    // Takes the look of another: font, size, height and colour.
    void copyStyle(const WorldText& from);

    // The glyph quads, laid out again after a change (and when the font's atlas was redrawn).
    const std::shared_ptr<Mesh>& mesh();
    const std::shared_ptr<Material>& material() const { return m_material; }
    // Layouts so far.
    int layoutCount() const { return m_layouts; }

    void load(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void layout(bool changed);
    std::string m_text;
    float m_height = 1.f;
    int m_fontSize = 48;
    glm::vec4 m_color{1.f};
    std::shared_ptr<Font> m_font;
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_material;
    uint64_t m_fontVersion = 0;
    bool m_dirty = true;
    int m_layouts = 0;
};

} // namespace eng::ui
