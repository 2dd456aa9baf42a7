/*
 * Keeps one process-wide table of shader values, keyed by property id, with a sorted list of
 * enabled keywords, and pushes the values into programs. Setters overwrite or append an entry and
 * raise the version; apply compares that version with the one stored on the program to avoid
 * repeating uniform uploads. Keywords have their own counter, so toggling one does not cause
 * values to be uploaded again.
 */
#include "engine/gfx/ShaderGlobals.h"

#include "engine/app/Services.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/PropertyValue.h"
#include "engine/gfx/ShaderProgram.h"
#include "engine/gfx/Texture.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace eng {
namespace {
using ShaderGlobalsKind = PropertyValue::Kind;
using ShaderGlobalsEntry = PropertyValue;
struct Globals {
    std::vector<ShaderGlobalsEntry> entries;
    std::vector<std::string> keywords;  // sorted
    uint64_t version = 1, keywordVersion = 1;
};
Globals& g() {
    // Allocated once and not deleted, so the table stays usable while other static objects are
    // destroyed at exit.
    static Globals& x = *new Globals;
    return x;
}
// Raises the version on each call, even if the value written next is the same. The reference
// points into a vector, so it must be used before another entry is added; the setters assign
// through it at once.
ShaderGlobalsEntry& entry(std::string_view name, ShaderGlobalsKind kind) {
    int id = PropertyIds::id(name);
    ++g().version;
    for (auto& e : g().entries)
        if (e.id == id) {
            // Only the kind changes here: after setTexture and then setFloat on one name, the
            // entry still holds the texture. Readers must therefore test kind before using a
            // member.
            e.kind = kind;
            return e;
        }
    ShaderGlobalsEntry e;
    e.id = id;
    e.kind = kind;
    g().entries.push_back(std::move(e));
    return g().entries.back();
}
const ShaderGlobalsEntry* find(std::string_view name) {
    int id = PropertyIds::id(name);
    for (auto& e : g().entries)
        if (e.id == id) return &e;
    return nullptr;
}
} // namespace

void ShaderGlobals::setFloat(std::string_view name, float v) { entry(name, ShaderGlobalsKind::Vector).v = glm::vec4(v, 0, 0, 0); }
void ShaderGlobals::setVector(std::string_view name, const glm::vec4& v) { entry(name, ShaderGlobalsKind::Vector).v = v; }
void ShaderGlobals::setMatrix(std::string_view name, const glm::mat4& m) { entry(name, ShaderGlobalsKind::Matrix).m = m; }
void ShaderGlobals::setTexture(std::string_view name, std::shared_ptr<Texture> t) {
    entry(name, ShaderGlobalsKind::Texture).tex = std::move(t);
}
void ShaderGlobals::setBuffer(std::string_view name, std::shared_ptr<GpuBuffer> b) {
    entry(name, ShaderGlobalsKind::Buffer).buf = std::move(b);
}

bool ShaderGlobals::has(std::string_view name) { return find(name) != nullptr; }
float ShaderGlobals::getFloat(std::string_view name) {
    auto* e = find(name);
    return e && e->kind == ShaderGlobalsKind::Vector ? e->v.x : 0.f;
}
glm::vec4 ShaderGlobals::getVector(std::string_view name) {
    auto* e = find(name);
    return e && e->kind == ShaderGlobalsKind::Vector ? e->v : glm::vec4(0.f);
}
// The fallback is the all-zero matrix, not identity.
glm::mat4 ShaderGlobals::getMatrix(std::string_view name) {
    auto* e = find(name);
    return e && e->kind == ShaderGlobalsKind::Matrix ? e->m : glm::mat4(0.f);
}
std::shared_ptr<Texture> ShaderGlobals::getTexture(std::string_view name) {
    auto* e = find(name);
    return e && e->kind == ShaderGlobalsKind::Texture ? e->tex : nullptr;
}

void ShaderGlobals::enableKeyword(std::string_view kw) {
    auto& k = g().keywords;
    // The first keyword not less than kw serves both as the duplicate test and as the insertion
    // point. With {"A", "C"}, adding "B" inserts at index 1, which keeps the order that
    // binary_search relies on.
    auto it = std::lower_bound(k.begin(), k.end(), kw);
    if (it != k.end() && *it == kw) return;
    k.insert(it, std::string(kw));
    ++g().keywordVersion;
}
void ShaderGlobals::disableKeyword(std::string_view kw) {
    auto& k = g().keywords;
    auto it = std::lower_bound(k.begin(), k.end(), kw);
    if (it == k.end() || *it != kw) return;
    k.erase(it);
    ++g().keywordVersion;
}
bool ShaderGlobals::isKeywordEnabled(std::string_view kw) {
    auto& k = g().keywords;
    return std::binary_search(k.begin(), k.end(), kw);
}
const std::vector<std::string>& ShaderGlobals::keywords() { return g().keywords; }
uint64_t ShaderGlobals::keywordVersion() { return g().keywordVersion; }
uint64_t ShaderGlobals::version() { return g().version; }

void ShaderGlobals::apply(ShaderProgram& p) {
    // A new program holds ~0 while this counter starts at 1, so its first apply uploads.
    const bool upload = p.globalsVersion != g().version;
    for (auto& e : g().entries) {
        if (e.kind == ShaderGlobalsKind::Buffer) {
            int binding = p.storageBinding(e.id);
            if (binding >= 0 && e.buf) e.buf->bindBase(static_cast<unsigned>(binding));
            continue;
        }
        const ShaderProgram::Uniform* u = p.uniform(e.id);
        if (!u) continue;
        if (e.kind == ShaderGlobalsKind::Texture) {
            // A null texture binds name 0, which empties the unit so that a texture left by
            // another program is not sampled.
            if (u->unit >= 0) glBindTextureUnit(static_cast<GLuint>(u->unit), e.tex ? e.tex->id() : 0);
        } else if (upload) {
            if (e.kind == ShaderGlobalsKind::Matrix) p.set(*u, e.m);
            else p.set(*u, e.v);
        }
    }
    p.globalsVersion = g().version;
}

void ShaderGlobals::restore(ShaderProgram& p, int id) {
    const ShaderProgram::Uniform* u = p.uniform(id);
    // Samplers are left alone, as their texture comes from the unit binding made in apply and not
    // from a uniform value.
    if (!u || u->unit >= 0) return;
    for (auto& e : g().entries)
        if (e.id == id) {
            if (e.kind == ShaderGlobalsKind::Matrix) p.set(*u, e.m);
            else if (e.kind == ShaderGlobalsKind::Vector) p.set(*u, e.v);
            return;
        }
    p.set(*u, glm::vec4(0.f));
}

void ShaderGlobals::clear() {
    g().entries.clear();
    g().keywords.clear();
    // Counters go up and do not return to 1: a reused number could equal the one a program has
    // stored and make it skip an upload.
    ++g().version;
    ++g().keywordVersion;
}

ENG_SERVICE_RESET(ShaderGlobals, ShaderGlobals::clear)

} // namespace eng
