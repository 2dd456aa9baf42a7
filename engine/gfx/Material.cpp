#include "engine/gfx/Material.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/gfx/Texture.h"
#include "engine/resource/Resources.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>

namespace eng {
namespace {
ResourceCache<Material>& materialCache() {
    static auto& c = *new ResourceCache<Material>;
    return c;
}
uint64_t nextVersion() {
    static uint64_t v = 1;
    return ++v;
}
uint64_t nextSerial() {
    static uint64_t n = 0;
    return ++n;
}

std::shared_ptr<Texture> textureByName(const std::string& n) {
    if (auto b = Texture::builtin(n)) return b;
    if (n.empty()) return nullptr;
    return Texture::load(n);
}
} // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : m_name(std::move(name)), m_shader(shader ? std::move(shader) : Shader::error()) {
    addDefaults();
    m_version = nextVersion();
    m_serial = nextSerial();
}

Material::Material(const Material& o)
    : m_name(o.m_name), m_shader(o.m_shader), m_queue(o.m_queue), m_keywords(o.m_keywords), m_values(o.m_values),
      m_version(nextVersion()), m_serial(nextSerial()) {}

void Material::addDefaults() {
    for (auto& d : m_shader->properties()) {
        if (find(d.id)) continue;
        if (d.kind == ShaderPropertyDecl::Kind::Texture) slot(d.id, Kind::Texture).tex = textureByName(d.texture);
        else slot(d.id, Kind::Vector).v = d.value;
    }
}

void Material::setShader(std::shared_ptr<Shader> s) {
    m_shader = s ? std::move(s) : Shader::error();
    addDefaults();
    m_version = nextVersion();
    m_maskFor = 0;
}

int Material::renderQueue() const { return m_queue >= 0 ? m_queue : m_shader->renderQueue(); }
void Material::setRenderQueue(int q) {
    m_queue = q < 0 ? -1 : std::min(q, 5000);
    m_version = nextVersion();
}

void Material::enableKeyword(std::string_view kw) {
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), kw);
    if (it != m_keywords.end() && *it == kw) return;
    m_keywords.insert(it, std::string(kw));
    m_version = nextVersion();
}
void Material::disableKeyword(std::string_view kw) {
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), kw);
    if (it == m_keywords.end() || *it != kw) return;
    m_keywords.erase(it);
    m_version = nextVersion();
}
bool Material::isKeywordEnabled(std::string_view kw) const {
    return std::binary_search(m_keywords.begin(), m_keywords.end(), kw);
}

bool Material::hasProperty(std::string_view name) const { return m_shader->hasProperty(name); }

Material::Value& Material::slot(int id, Kind kind) {
    for (auto& v : m_values)
        if (v.id == id) {
            v.kind = kind;
            return v;
        }
    Value v;
    v.id = id;
    v.kind = kind;
    m_values.push_back(std::move(v));
    return m_values.back();
}

const Material::Value* Material::find(int id) const {
    for (auto& v : m_values)
        if (v.id == id) return &v;
    return nullptr;
}

void Material::setFloat(std::string_view name, float f) {
    slot(PropertyIds::id(name), Kind::Vector).v = glm::vec4(f, 0.f, 0.f, 0.f);
    m_version = nextVersion();
}
void Material::setVector(std::string_view name, const glm::vec4& v) {
    slot(PropertyIds::id(name), Kind::Vector).v = v;
    m_version = nextVersion();
}
void Material::setTexture(std::string_view name, std::shared_ptr<Texture> t) {
    slot(PropertyIds::id(name), Kind::Texture).tex = std::move(t);
    m_version = nextVersion();
}
void Material::setBuffer(std::string_view name, std::shared_ptr<GpuBuffer> b) {
    slot(PropertyIds::id(name), Kind::Buffer).buf = std::move(b);
    m_version = nextVersion();
}
void Material::setMatrix(std::string_view name, const glm::mat4& m) {
    slot(PropertyIds::id(name), Kind::Matrix).m = m;
    m_version = nextVersion();
}
glm::mat4 Material::getMatrix(std::string_view name) const {
    auto* v = find(PropertyIds::id(name));
    return v && v->kind == Kind::Matrix ? v->m : glm::mat4(1.f);
}
void Material::setTextureOffset(std::string_view name, const glm::vec2& offset) {
    std::string st = std::string(name) + "_ST";
    glm::vec4 v = hasProperty(st) || find(PropertyIds::id(st)) ? getVector(st) : glm::vec4(1.f, 1.f, 0.f, 0.f);
    setVector(st, glm::vec4(v.x, v.y, offset.x, offset.y));
}
glm::vec2 Material::getTextureOffset(std::string_view name) const {
    glm::vec4 v = getVector(std::string(name) + "_ST");
    return {v.z, v.w};
}
float Material::getFloat(std::string_view name) const { return getFloat(PropertyIds::id(name)); }
float Material::getFloat(int propertyId) const {
    auto* v = find(propertyId);
    return v && v->kind == Kind::Vector ? v->v.x : 0.f;
}
glm::vec4 Material::getVector(std::string_view name) const {
    auto* v = find(PropertyIds::id(name));
    return v && v->kind == Kind::Vector ? v->v : glm::vec4(0.f);
}
std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    auto* v = find(PropertyIds::id(name));
    return v && v->kind == Kind::Texture ? v->tex : nullptr;
}

uint64_t Material::variantMask() const {
    if (m_maskFor != m_version || m_maskGlobals != ShaderGlobals::keywordVersion()) {
        m_mask = m_shader->variantMask(m_keywords);
        m_maskFor = m_version;
        m_maskGlobals = ShaderGlobals::keywordVersion();
    }
    return m_mask;
}

void Material::apply(ShaderProgram& p) const {
    // Uniforms the previous material set and this one does not hold go back to their global;
    // none when it set the same ones in the same order (instances of one material).
    size_t same = 0;
    for (auto& v : m_values) {
        if (v.kind != Kind::Vector && v.kind != Kind::Matrix) continue;
        if (same == p.materialIds.size() || p.materialIds[same] != v.id) break;
        ++same;
    }
    if (same != p.materialIds.size())
        for (int id : p.materialIds)
            if (!find(id)) ShaderGlobals::restore(p, id);
    p.materialIds.clear();
    for (auto& v : m_values) {
        if (v.kind == Kind::Vector || v.kind == Kind::Matrix) p.materialIds.push_back(v.id);
        if (v.kind == Kind::Buffer) {
            int binding = p.storageBinding(v.id);
            if (binding >= 0 && v.buf) v.buf->bindBase(static_cast<unsigned>(binding));
            continue;
        }
        const ShaderProgram::Uniform* u = p.uniform(v.id);
        if (!u) continue;
        if (v.kind == Kind::Texture) {
            if (u->unit >= 0) {
                std::shared_ptr<Texture> t = v.tex ? v.tex : Texture::builtin("white");
                glBindTextureUnit(static_cast<GLuint>(u->unit), t->id());
            }
        } else if (v.kind == Kind::Matrix) {
            p.set(*u, v.m);
        } else {
            p.set(*u, v.v);
        }
    }
}

std::shared_ptr<Material> Material::parse(std::string name, std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Material> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    nlohmann::json j = parseJsonText(text);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("shader") || !j["shader"].is_string()) return fail("no shader named");
    auto m = std::make_shared<Material>(Shader::find(j["shader"].get<std::string>()), std::move(name));
    if (j.contains("queue")) {
        if (!j["queue"].is_number_integer()) return fail("bad queue");
        m->setRenderQueue(j["queue"].get<int>());
    }
    if (j.contains("keywords")) {
        if (!j["keywords"].is_array()) return fail("keywords must be a list");
        for (auto& k : j["keywords"])
            if (k.is_string()) m->enableKeyword(k.get<std::string>());
    }
    if (j.contains("properties")) {
        if (!j["properties"].is_object()) return fail("properties must be an object");
        for (auto& [k, v] : j["properties"].items()) {
            glm::vec4 c;
            if (v.is_number()) m->setFloat(k, v.get<float>());
            else if (v.is_string() && !v.get<std::string>().empty() && v.get<std::string>()[0] == '#' &&
                     readColor(v, c))
                m->setColor(k, c);
            else if (v.is_string()) m->setTexture(k, textureByName(v.get<std::string>()));
            else if (v.is_array() && v.size() >= 1 && v.size() <= 4) {
                glm::vec4 vec(0.f);
                for (size_t i = 0; i < v.size(); ++i)
                    if (v[i].is_number()) vec[static_cast<int>(i)] = v[i].get<float>();
                m->setVector(k, vec);
            } else return fail("bad value of property " + k);
        }
    }
    return m;
}

std::shared_ptr<Material> Material::load(std::string_view name) {
    return materialCache().load(name, ".mat", "material", [](const std::string& key, const std::string& text, std::string* why) {
        return parse(key, text, why);
    });
}

void Material::clearCache() { materialCache().clear(); }

ENG_SERVICE_RESET(Material, Material::clearCache)

} // namespace eng
