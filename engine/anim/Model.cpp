/*
 * Swaps the object tree a component has built from a model asset and fills it from template JSON.
 * load gets the asset by name and hands it to setModel, which removes the earlier tree and builds
 * the new one. Only then does addPartComponents attach the extra components, because the parts it
 * looks up have to exist first.
 */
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
    // Without an owning object the asset is kept but nothing is built, and m_root stays null.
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
    if (auto parts = f.find("parts"); parts != f.end() && parts->is_array())
        for (const auto& entry : *parts) addPartComponents(entry, ctx);
}

void Model::addPartComponents(const nlohmann::json& entry, TemplateContext& ctx) {
    if (!entry.is_object() || !entry.contains("part") || !entry["part"].is_string() || !entry.contains("components") ||
        !entry["components"].is_array()) {
        logError("template {}: a model part entry needs a part and its components", ctx.name);
        return;
    }
    // The part's path is wrapped as {"$ref": path}, so it resolves like a reference written in the
    // template.
    Object* part = ctx.object(nlohmann::json{{"$ref", entry["part"]}});
    if (!part) return; // logged by the lookup
    for (const auto& c : entry["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            logError("template {}: a component of the part {} has no type", ctx.name, part->name());
            continue;
        }
        auto comp = ComponentRegistry::make(c["type"].get<std::string>());
        if (!comp) {
            logError("template {}: unknown component type {} on the part {}", ctx.name, c["type"].get<std::string>(),
                     part->name());
            continue;
        }
        Component* raw = part->addComponent(std::move(comp));
        if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) raw->setEnabled(e->get<bool>());
        // A throw here costs only the rest of this component's fields: it stays on the part, and
        // the loop goes on to the next entry.
        try {
            raw->load(c, ctx);
        } catch (const std::exception& e) {
            logError("template {}: bad fields for {} on the part {}: {}", ctx.name, raw->typeName(), part->name(), e.what());
        }
    }
}

} // namespace eng
