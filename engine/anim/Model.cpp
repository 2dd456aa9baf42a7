#include "engine/anim/Model.h"

#include "engine/anim/ModelAsset.h"
#include "engine/base/Log.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

#include <nlohmann/json.hpp>

namespace eng {

ENG_REGISTER_COMPONENT(Model, "Model");

void Model::setModel(std::shared_ptr<ModelAsset> m) {
    if (Object* old = m_root.get()) Object::destroyImmediate(old);
    m_root.reset();
    m_model = std::move(m);
    if (m_model && object()) m_root = m_model->build(object());
}

void Model::load(const nlohmann::json& f, TemplateContext& ctx) {
    auto it = f.find("model");
    if (it == f.end() || !it->is_string()) {
        logError("template {}: Model on {} names no model", ctx.name, object()->name());
        return;
    }
    auto m = ModelAsset::load(it->get<std::string>());
    if (!m) logError("template {}: model {} is missing", ctx.name, it->get<std::string>());
    setModel(std::move(m));
}

} // namespace eng
