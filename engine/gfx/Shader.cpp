/*
 * Loads shaders described in JSON and compiles their GLSL programs on demand. find() reads and
 * parses a description once and shares the result; a drawing caller then gets a bit mask from
 * variantMask() and passes it to program(), which looks up or builds the program for that pass,
 * mask and skinning. Loaded shaders, the use period, the build counter and the magenta fallback
 * live in one process-wide cache. Failures end in the error shader or error program, so callers
 * have null to handle only when the device is not ready or the error program itself does not
 * build.
 */
#include "engine/gfx/Shader.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/gfx/Device.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/PropertyIds.h"
#include "engine/gfx/ResourceCache.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/gfx/ShaderSource.h"
#include "engine/resource/Fields.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace eng {
namespace {
// A variant is a uint64_t with one bit per declared keyword, so a 65th keyword would have no bit,
// and shifting by 64 is undefined.
constexpr size_t kMaxKeywords = 64;

// The period starts at 1 and is raised by useMark(); programs are stamped with it when used. The
// error program is held apart from the shaders' variant maps, so releaseUnusedSince() never drops
// it.
struct ShaderCache {
    ResourceCache<Shader> byName;
    uint64_t period = 1;
    uint64_t built = 0;
    std::shared_ptr<Shader> error;
    std::unique_ptr<ShaderProgram> errorProgram;
    uint64_t errorGen = 0;
};
// Allocated once and never destroyed, so no program is deleted during static destruction, when the
// GL context may already be gone.
ShaderCache& shaderCache() {
    static ShaderCache& c = *new ShaderCache;
    return c;
}

// Always compiles: the look of a broken or missing shader.
const char* kErrorSource = R"(
layout(std140, binding = 0) uniform CameraData {
    mat4 c_View; mat4 c_Projection; mat4 c_ViewProjection; mat4 c_InvViewProjection;
    vec4 c_CameraPosWS; vec4 c_ScreenParams; vec4 c_Time;
};
uniform mat4 u_ObjectToWorld;
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

// Gives the shared fallback program, building it on first use and again when the device generation
// changes, since a GL program belongs to the context that made it. Null without a ready device.
ShaderProgram* errorProgram() {
    auto& c = shaderCache();
    if (!Device::ready()) return nullptr;
    if (!c.errorProgram || c.errorGen != Device::generation()) {
        ShaderSource::Expanded body{kErrorSource, {"error"}};
        std::string why;
        // The old program is released before the new one is built, so the two never exist side by
        // side.
        c.errorProgram.reset();
        c.errorProgram = ShaderProgram::build(
            "Hidden/Error", {{GL_VERTEX_SHADER, ShaderSource::compose(body, "VERTEX_SHADER", {})},
                             {GL_FRAGMENT_SHADER, ShaderSource::compose(body, "FRAGMENT_SHADER", {})}},
            &why);
        c.errorGen = Device::generation();
        if (!c.errorProgram) logError("the error shader does not compile: {}", why);
    }
    return c.errorProgram.get();
}

// "[_Name]": a material property that gives the value; its id, else -1.
int boundProperty(const nlohmann::json& v) {
    if (!v.is_string()) return -1;
    const std::string& s = v.get_ref<const std::string&>();
    // The shortest form accepted is one character in brackets; "[]" gives -1. For "[_Cull]" the id
    // is that of "_Cull", without the brackets.
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return -1;
    return PropertyIds::id(std::string_view(s).substr(1, s.size() - 2));
}

// Fills p from one entry of "passes". On a malformed field the comma expression stores the reason
// in why and returns false; p may then be half filled, and parse() drops it along with the whole
// shader. A field that is absent keeps the default of ShaderPass or RenderState.
bool parsePass(const nlohmann::json& j, ShaderPass& p, std::string& why) {
    if (!j.is_object()) return why = "a pass must be an object", false;
    p.lightMode = "Forward";
    if (j.contains("lightMode") && !readValue(j["lightMode"], p.lightMode)) return why = "bad lightMode", false;
    if (j.contains("program") && !readValue(j["program"], p.program)) return why = "bad program", false;
    if (p.program.empty()) return why = "a pass names no program", false;
    if (j.contains("defines")) {
        if (!j["defines"].is_array()) return why = "defines must be a list", false;
        for (auto& d : j["defines"])
            if (d.is_string()) p.defines.push_back(d.get<std::string>());
    }
    auto& s = p.state;
    if (j.contains("cull")) {
        // The bracket form is tried first. Only when it gives no property id must the value be a
        // fixed mode that parseCull() knows, so "[_Cull]" never reaches parseCull(). The stencil
        // reference below follows the same pattern with an integer.
        p.cullProperty = boundProperty(j["cull"]);
        if (p.cullProperty < 0 && !(j["cull"].is_string() && RenderState::parseCull(j["cull"].get<std::string>(), s.cull)))
            return why = "bad cull", false;
    }
    if (j.contains("depthTest") &&
        !(j["depthTest"].is_string() && RenderState::parseDepthTest(j["depthTest"].get<std::string>(), s.depthTest)))
        return why = "bad depthTest", false;
    if (j.contains("blend") && !(j["blend"].is_string() && RenderState::parseBlend(j["blend"].get<std::string>(), s.blend)))
        return why = "bad blend", false;
    if (j.contains("depthWrite")) {
        if (!j["depthWrite"].is_boolean()) return why = "bad depthWrite", false;
        s.depthWrite = j["depthWrite"].get<bool>();
    }
    if (j.contains("colorWrite")) {
        if (!j["colorWrite"].is_boolean()) return why = "bad colorWrite", false;
        s.colorWrite = j["colorWrite"].get<bool>();
    }
    if (j.contains("stencil") &&
        !(j["stencil"].is_string() && RenderState::parseStencil(j["stencil"].get<std::string>(), s.stencil)))
        return why = "bad stencil", false;
    if (j.contains("stencilRef")) {
        p.stencilRefProperty = boundProperty(j["stencilRef"]);
        if (p.stencilRefProperty < 0) {
            if (!j["stencilRef"].is_number_integer()) return why = "bad stencilRef", false;
            // Clamped before narrowing to eight bits: 300 becomes 255, where a bare cast would
            // wrap it to 44.
            s.stencilRef = static_cast<uint8_t>(std::clamp(j["stencilRef"].get<int>(), 0, 255));
        }
    }
    if (j.contains("offset")) {
        const auto& o = j["offset"];
        glm::vec2 offset;
        if (!o.is_array() || !readValue(o, offset)) return why = "bad offset", false;
        s.offsetFactor = offset.x;
        s.offsetUnits = offset.y;
    }
    return true;
}

// The JSON type of the default decides the property's kind: a number is a Float kept in x, a list
// of one to four numbers a Vector, a string a Texture. Anything else, such as a boolean or a list
// of five, returns false and fails the whole shader.
bool parseProperty(const std::string& name, const nlohmann::json& v, ShaderPropertyDecl& d) {
    d.name = name;
    d.id = PropertyIds::id(name);
    if (v.is_number()) {
        d.kind = ShaderPropertyDecl::Kind::Float;
        d.value = glm::vec4(v.get<float>(), 0.f, 0.f, 0.f);
        return true;
    }
    if (v.is_array() && v.size() >= 1 && v.size() <= 4) {
        d.kind = ShaderPropertyDecl::Kind::Vector;
        // Components the list does not give stay 0, so [1, 0.5] becomes (1, 0.5, 0, 0).
        d.value = glm::vec4(0.f);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            d.value[static_cast<int>(i)] = v[i].get<float>();
        }
        return true;
    }
    if (v.is_string()) {
        d.kind = ShaderPropertyDecl::Kind::Texture;
        d.texture = v.get<std::string>();
        return true;
    }
    return false;
}
} // namespace

// Works on a copy, so one material's values never leak into the pass that other materials share.
RenderState ShaderPass::stateFor(const Material& m) const {
    RenderState s = state;
    if (cullProperty >= 0) RenderState::cullFromValue(m.getFloat(cullProperty), s.cull);
    if (stencilRefProperty >= 0) {
        const float v = m.getFloat(stencilRefProperty);
        // Adding 0.5 before the cast rounds to nearest: 2.6 gives 3, and 255 becomes 255.5 and is
        // cut back to 255. The range test comes first because converting a float that does not fit
        // the integer type is undefined; NaN fails it too and keeps the pass's own reference.
        if (v >= 0.f && v <= 255.f) s.stencilRef = static_cast<uint8_t>(v + 0.5f);
    }
    return s;
}

// Needs no GL context, since it only builds the description; GLSL is first read in program(). The
// first malformed part ends the parse with null, so a shader is never returned half built.
std::shared_ptr<Shader> Shader::parse(std::string name, std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Shader> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    nlohmann::json j = parseJsonText(text);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto s = std::make_shared<Shader>();
    s->m_name = std::move(name);
    if (j.contains("queue")) {
        if (!j["queue"].is_number_integer()) return fail("bad queue");
        s->m_queue = std::clamp(j["queue"].get<int>(), 0, 5000);
    }
    // Keywords must be read before the passes, because a pass's mask is made from positions in
    // this list. A keyword's index is its bit in every mask, so the order must not change once the
    // shader is built.
    if (j.contains("keywords")) {
        if (!j["keywords"].is_array()) return fail("keywords must be a list");
        for (auto& k : j["keywords"]) {
            if (!k.is_string()) return fail("a keyword must be a string");
            auto kw = k.get<std::string>();
            // A repeated keyword is dropped, so each has exactly one bit, and the limit below
            // counts distinct names.
            if (std::find(s->m_keywords.begin(), s->m_keywords.end(), kw) == s->m_keywords.end())
                s->m_keywords.push_back(kw);
        }
        if (s->m_keywords.size() > kMaxKeywords) return fail("more than 64 keywords");
    }
    if (j.contains("properties")) {
        if (!j["properties"].is_object()) return fail("properties must be an object");
        // nlohmann::json keeps object keys sorted, so m_properties ends up in name order, not in
        // the order of the file.
        for (auto& [k, v] : j["properties"].items()) {
            ShaderPropertyDecl d;
            if (!parseProperty(k, v, d)) return fail("bad default of property " + k);
            s->m_properties.push_back(std::move(d));
        }
    }
    if (!j.contains("passes") || !j["passes"].is_array() || j["passes"].empty()) return fail("no passes");
    for (auto& pj : j["passes"]) {
        ShaderPass p;
        std::string why;
        if (!parsePass(pj, p, why)) return fail(why);
        if (pj.contains("keywords")) {
            if (!pj["keywords"].is_array()) return fail("a pass's keywords must be a list");
            // A list replaces the default of all bits. With shader keywords A, B, C, a pass
            // listing only B gets binary 010; an empty list gives 0, hence a single program per
            // way of skinning.
            p.keywordMask = 0;
            for (auto& k : pj["keywords"]) {
                auto it = k.is_string() ? std::find(s->m_keywords.begin(), s->m_keywords.end(), k.get<std::string>())
                                        : s->m_keywords.end();
                if (it == s->m_keywords.end()) return fail("a pass's keyword is not one of the shader's: " + k.dump());
                p.keywordMask |= uint64_t{1} << (it - s->m_keywords.begin());
            }
        }
        s->m_passes.push_back(std::move(p));
    }
    // One slot per pass and way of skinning, which program() indexes without a further check. Two
    // passes make six slots; pass 1 with OneJoint (2) uses slot 1 * 3 + 2 = 5.
    s->m_variants.resize(s->m_passes.size() * kSkinnings);
    s->m_failed.resize(s->m_passes.size() * kSkinnings);
    return s;
}

// Made once and shared. Its only pass is tagged "Forward" and names no GLSL file: program() sees
// m_isError and answers with the error program before it would look for one.
std::shared_ptr<Shader> Shader::error() {
    auto& c = shaderCache();
    if (!c.error) {
        c.error = std::make_shared<Shader>();
        c.error->m_name = "Hidden/Error";
        c.error->m_isError = true;
        ShaderPass p;
        p.lightMode = "Forward";
        c.error->m_passes.push_back(p);
        c.error->m_variants.resize(kSkinnings);
        c.error->m_failed.resize(kSkinnings);
    }
    return c.error;
}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    auto& c = shaderCache();
    std::string key(name);
    bool failed = false;
    // The failed flag is not needed here: a name that failed is stored with the error shader as
    // its object, so this lookup finds it and the failure is not logged again.
    if (auto s = c.byName.find(key, failed)) return s;
    std::string why = "not found";
    std::shared_ptr<Shader> s;
    if (auto text = ShaderSource::read(key + ".shader")) s = parse(key, *text, &why);
    if (!s) {
        logError("shader {} could not be loaded: {}", name, why);
        s = error();
    }
    c.byName.put(key, s);
    return s;
}

// Drops only the cache's own references. A shader somebody still holds lives on with its compiled
// programs, while the next find() of that name parses a new object. The error shader and its
// program stay.
void Shader::clearCache() {
    auto& c = shaderCache();
    c.byName.clear();
    ShaderSource::clearCache();
}

uint64_t Shader::useMark() { return ++shaderCache().period; }

// Deletes programs stamped with a period below mark: after useMark() returned 5, those last used
// in period 4 go and those stamped 5 stay. Pointers program() gave out earlier for the deleted
// ones dangle, so ask again before drawing. Only shaders in the cache are visited.
size_t Shader::releaseUnusedSince(uint64_t mark) {
    size_t n = 0;
    shaderCache().byName.forEach([&](const std::string&, const std::shared_ptr<Shader>& s) {
        if (!s) return;
        for (auto& slot : s->m_variants)
            n += std::erase_if(slot, [mark](const auto& entry) { return entry.second->usedIn < mark; });
    });
    return n;
}

int Shader::findPass(std::string_view lightMode) const {
    for (size_t i = 0; i < m_passes.size(); ++i)
        if (m_passes[i].lightMode == lightMode) return static_cast<int>(i);
    return -1;
}

const ShaderPropertyDecl* Shader::property(int id) const {
    for (auto& p : m_properties)
        if (p.id == id) return &p;
    return nullptr;
}

bool Shader::hasProperty(std::string_view name) const { return property(PropertyIds::id(name)) != nullptr; }

bool Shader::declaresKeyword(std::string_view kw) const {
    return std::find(m_keywords.begin(), m_keywords.end(), kw) != m_keywords.end();
}

// The list must be sorted, as binary_search gives wrong answers otherwise. With keywords A, B, C,
// a list holding C and A enabled globally, bits 0 and 2 are set and the mask is 5. Names the
// shader does not declare have no effect.
uint64_t Shader::variantMask(const std::vector<std::string>& sorted) const {
    uint64_t mask = 0;
    for (size_t i = 0; i < m_keywords.size(); ++i)
        if (std::binary_search(sorted.begin(), sorted.end(), m_keywords[i]) ||
            ShaderGlobals::isKeywordEnabled(m_keywords[i]))
            mask |= 1ull << i;
    return mask;
}

// The pointer stays owned by the shader or the cache; callers must not delete it or keep it past a
// release or a new device generation.
ShaderProgram* Shader::program(size_t pass, uint64_t mask, Skinning skinning) {
    if (!Device::ready()) return nullptr;
    // A findPass() result of -1 converted to size_t is a huge index, so it also lands here and
    // draws with the error program.
    if (m_isError || pass >= m_passes.size()) return errorProgram();
    if (m_gen != Device::generation()) {
        // Programs of a context that is gone: forget them (they cannot be deleted any more).
        for (auto& v : m_variants) v.clear();
        // Failures are forgotten as well, so a variant that did not compile gets another try in
        // the new context.
        for (auto& f : m_failed) f.clear();
        m_gen = Device::generation();
    }
    // Bits the pass does not read are removed before the lookup, so masks that differ only in
    // those share a program. For a pass mask of 010, both 011 and 110 become 010.
    mask &= m_passes[pass].keywordMask;
    const size_t slot = pass * kSkinnings + static_cast<size_t>(skinning);
    auto& variants = m_variants[slot];
    if (auto it = variants.find(mask); it != variants.end()) {
        // The stamp is renewed on each hit; without it a program in steady use would look old to
        // releaseUnusedSince().
        it->second->usedIn = shaderCache().period;
        return it->second.get();
    }
    // A variant that failed is not built again on every draw, and its error is logged once per
    // shader object and device generation.
    if (m_failed[slot].count(mask)) return errorProgram();

    const ShaderPass& p = m_passes[pass];
    // Defines are the pass's own, then those of the skinning, then the keywords left in the mask.
    // OneJoint sets both SKINNED and SKINNED_ONE_JOINT, so GLSL can test SKINNED for either way.
    std::vector<std::string> defines = p.defines;
    if (skinning != Skinning::None) defines.push_back("SKINNED");
    if (skinning == Skinning::OneJoint) defines.push_back("SKINNED_ONE_JOINT");
    for (size_t i = 0; i < m_keywords.size(); ++i)
        if (mask & (1ull << i)) defines.push_back(m_keywords[i]);
    std::string why;
    std::unique_ptr<ShaderProgram> prog;
    // If the source cannot be expanded, prog stays null with the reason in why, and the failure is
    // handled below together with compile errors.
    if (auto body = ShaderSource::expand(p.program, &why)) {
        std::vector<ShaderProgram::Stage> stages{
            {GL_VERTEX_SHADER, ShaderSource::compose(*body, "VERTEX_SHADER", defines)},
            {GL_FRAGMENT_SHADER, ShaderSource::compose(*body, "FRAGMENT_SHADER", defines)}};
        std::string label = m_name + "/" + p.lightMode;
        prog = ShaderProgram::build(label, stages, &why);
        if (!prog) {
            std::string files;
            for (size_t i = 0; i < body->files.size(); ++i) files += fmt::format(" {}={}", i, body->files[i]);
            why += "\n(sources:" + files + ")";
        }
    }
    if (!prog) {
        std::string kws;
        for (size_t i = 0; i < m_keywords.size(); ++i)
            if (mask & (1ull << i)) kws += " " + m_keywords[i];
        logError("shader {} pass {} [{}] does not compile: {}", m_name, p.lightMode, kws, why);
        m_failed[slot][mask] = true;
        return errorProgram();
    }
    // Taken before prog is moved into the map. The address stays valid when the map grows, because
    // only the unique_ptr moves, not the program.
    ShaderProgram* raw = prog.get();
    raw->usedIn = shaderCache().period;
    ++shaderCache().built;
    variants.emplace(mask, std::move(prog));
    return raw;
}

uint64_t Shader::programsBuilt() { return shaderCache().built; }

size_t Shader::compiledCount() const {
    size_t n = 0;
    for (auto& v : m_variants) n += v.size();
    return n;
}

// Needs a ready device, otherwise every program() call gives null and the result is 0. Programs
// that were compiled before count as ready too.
int Shader::warmUp(const std::vector<Variant>& variants) {
    int ready = 0;
    for (auto& v : variants) {
        // Never null, as find() answers a failed name with the error shader, which is skipped
        // here.
        auto s = find(v.shader);
        if (s->isError()) continue;
        std::vector<std::string> kws = v.keywords;
        std::sort(kws.begin(), kws.end());
        uint64_t mask = 0;
        // Uses only the listed keywords, unlike variantMask(): global keywords that happen to be
        // on do not change which variants are compiled.
        for (size_t i = 0; i < s->m_keywords.size(); ++i)
            if (std::binary_search(kws.begin(), kws.end(), s->m_keywords[i])) mask |= 1ull << i;
        // A skinned renderer's programs are listed by the skinning's own defines.
        auto listed = [&kws](std::string_view kw) { return std::binary_search(kws.begin(), kws.end(), kw); };
        // SKINNED_ONE_JOINT is tested first, so a list naming both defines selects OneJoint.
        // Neither has to be a declared keyword of the shader.
        const Skinning skinning = listed("SKINNED_ONE_JOINT") ? Skinning::OneJoint
                                  : listed("SKINNED")         ? Skinning::FourJoints
                                                              : Skinning::None;
        for (size_t p = 0; p < s->m_passes.size(); ++p) {
            ShaderProgram* prog = s->program(p, mask, skinning);
            // Counted per listed variant and pass. Two variants that a pass's keywordMask reduces
            // to the same program are both counted, so the result can exceed the number of
            // distinct programs.
            if (prog && prog != errorProgram()) ++ready;
        }
    }
    return ready;
}

ENG_SERVICE_RESET(Shader, Shader::clearCache)

} // namespace eng
