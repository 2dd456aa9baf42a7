/*
 * Decides which material a graphic draws with and reads the template fields that images share. The
 * private copy made by material() wins over the shared material, and drawMaterial() returns null
 * when neither exists, which stands for the default. Image and RawImage run load() here before
 * reading their own fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Shader.h"
#include "engine/object/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/object/Template.h"
#include "engine/resource/Fields.h"

namespace eng::ui {

RectTransform* Graphic::rectTransform() const { return RectTransform::of(object()); }

void Graphic::setSharedMaterial(std::shared_ptr<Material> m) {
    // The private copy has to go, or drawMaterial() would keep preferring it to the new material.
    // Pointers obtained earlier from material() end with it.
    m_sharedMaterial = std::move(m);
    m_ownMaterial.reset();
}

Material* Graphic::material() {
    if (!m_ownMaterial) {
        std::shared_ptr<Material> from = m_sharedMaterial ? m_sharedMaterial : defaultMaterial();
        m_ownMaterial = std::make_shared<Material>(*from);
    }
    return m_ownMaterial.get();
}

Material* Graphic::drawMaterial() const {
    if (m_ownMaterial) return m_ownMaterial.get();
    return m_sharedMaterial.get();
}

std::shared_ptr<Material> Graphic::defaultMaterial() {
    static std::weak_ptr<Shader> shaderSeen;
    static std::shared_ptr<Material> mat;
    std::shared_ptr<Shader> shader = Shader::find("UI");
    // Rebuilt when the lookup returns another shader than the one the material was made with.
    if (!mat || shaderSeen.lock() != shader) {
        mat = std::make_shared<Material>(shader, "UI");
        shaderSeen = shader;
    }
    return mat;
}

void Graphic::awake() {
    if (!object()->getComponent<RectTransform>()) object()->addComponent<RectTransform>();
}

void Graphic::load(const nlohmann::json& f, TemplateContext& ctx) {
    const Fields fields(f, ctx.name);
    fields.getColor("color", color);
    // Read after "color", whose own alpha it replaces.
    fields.get("alpha", color.a);
    fields.get("raycastTarget", raycastTarget);
    std::string mat;
    fields.get("material", mat);
    if (!mat.empty()) {
        if (auto m = Material::load(mat)) setSharedMaterial(std::move(m));
    }
}

} // namespace eng::ui
