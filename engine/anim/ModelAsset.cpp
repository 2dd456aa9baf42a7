#include "engine/anim/ModelAsset.h"

#include "engine/app/Services.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/object/Object.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

namespace eng {
namespace {
ResourceCache<ModelAsset>& cache() {
    static auto& c = *new ResourceCache<ModelAsset>;
    return c;
}


struct PartReader {
    const std::string& model;
    std::shared_ptr<Material> material;
    int depth = 0;

    bool read(const nlohmann::json& j, ModelAsset::Part& p, const std::string& path) {
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            logError("model {}: a part under {} has no name and is left out", model, path.empty() ? "the root" : path);
            return false;
        }
        p.name = j["name"].get<std::string>();
        const std::string here = path.empty() ? p.name : path + "/" + p.name;
        auto field = [&](const char* key, glm::vec3& out) {
            if (j.contains(key) && !readValue(j[key], out)) logError("model {}: bad {} of part {}", model, key, here);
        };
        field("position", p.position);
        field("rotation", p.rotation);
        field("scale", p.scale);
        const Fields f(j, "model " + model + ": part " + here);
        f.get("castShadows", p.castShadows);
        p.material = material;
        std::string materialName;
        if (f.get("material", materialName))
            if (auto m = Material::load(materialName)) p.material = m;
        const nlohmann::json* shapes = nullptr;
        nlohmann::json single;
        if (j.contains("shapes")) shapes = &j["shapes"];
        else if (j.contains("shape")) {
            single = nlohmann::json::array({j});
            shapes = &single;
        }
        if (shapes) {
            MeshBuilder b;
            if (!shapes->is_array()) logError("model {}: shapes of part {} must be a list", model, here);
            else
                for (size_t i = 0; i < shapes->size(); ++i) {
                    std::string why;
                    if (!b.addShape((*shapes)[i], &why))
                        logError("model {}: shape {} of part {} is left out: {}", model, i, here, why);
                }
            if (b.vertexCount()) p.mesh = b.build(model + ":" + here);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array() || depth > 32) {
                logError("model {}: children of part {} are left out", model, here);
            } else {
                ++depth;
                for (auto& cj : j["children"]) {
                    ModelAsset::Part c;
                    if (read(cj, c, here)) p.children.push_back(std::move(c));
                }
                --depth;
            }
        }
        return true;
    }
};

size_t countParts(const ModelAsset::Part& p) {
    size_t n = 1;
    for (auto& c : p.children) n += countParts(c);
    return n;
}

Object* buildPart(const ModelAsset::Part& p, Object* parent) {
    Object* o = Object::create(p.name, parent);
    Transform& t = o->transform();
    t.setLocalPosition(p.position);
    t.setLocalEulerAngles(p.rotation);
    t.setLocalScale(p.scale);
    if (p.mesh) {
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(p.mesh);
        if (p.material) r->setSharedMaterial(p.material);
        r->castShadows = p.castShadows;
    }
    for (auto& c : p.children) buildPart(c, o);
    return o;
}
} // namespace

std::shared_ptr<ModelAsset> ModelAsset::parse(std::string name, std::string_view text, std::string* error) {
    nlohmann::json j = parseJsonText(text);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "not a JSON object";
        return nullptr;
    }
    if (!j.contains("root")) {
        if (error) *error = "no root part";
        return nullptr;
    }
    auto m = std::make_shared<ModelAsset>();
    m->m_name = std::move(name);
    const Fields f(j, "model " + m->m_name);
    f.get("controller", m->m_controller);
    PartReader reader{m->m_name, nullptr};
    std::string material;
    if (f.get("material", material)) reader.material = Material::load(material);
    if (!reader.read(j["root"], m->m_root, "")) {
        if (error) *error = "the root part is broken";
        return nullptr;
    }
    return m;
}

std::shared_ptr<ModelAsset> ModelAsset::load(std::string_view name) {
    return cache().load(name, ".model", "model", [](const std::string& key, const std::string& text, std::string* why) {
        return parse(key, text, why);
    });
}

void ModelAsset::clearCache() { cache().clear(); }

size_t ModelAsset::partCount() const { return countParts(m_root); }

Object* ModelAsset::build(Object* parent) const { return buildPart(m_root, parent); }

Object* ModelAsset::instantiate(Object* parent) const {
    std::string_view n = m_name;
    if (size_t s = n.rfind('/'); s != std::string_view::npos) n = n.substr(s + 1);
    Object* o = Object::create(std::string(n), parent);
    build(o);
    if (!m_controller.empty()) {
        auto* a = o->addComponent<Animator>();
        a->setController(AnimatorController::load(m_controller));
    }
    return o;
}

ENG_SERVICE_RESET(ModelAsset, ModelAsset::clearCache)

} // namespace eng
