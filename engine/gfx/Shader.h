#pragma once
#include "engine/gfx/RenderState.h"
#include "engine/gfx/ShaderProgram.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

// A property a shader declares, with its default.
struct ShaderPropertyDecl {
    enum class Kind { Float, Vector, Texture };
    std::string name;
    int id = -1;
    Kind kind = Kind::Float;
    glm::vec4 value{0.f};
    std::string texture;  // builtin name or resource path of a texture default
};

class Material;

struct ShaderPass {
    std::string lightMode;  // "Forward" when the file gives none
    std::string program;    // GLSL file under the shader folder
    std::vector<std::string> defines;
    // The shader's keywords this pass reads ("keywords" in the file; all when it gives none): the
    // others do not make programs of their own, so a keyword only one pass reads does not
    // multiply the programs of the rest.
    uint64_t keywordMask = ~uint64_t{0};
    RenderState state;
    // State a material sets through one of its floats, written "[_Name]" in the file: the
    // culling ("cull", 0 off, 1 front, 2 back) and the stencil reference ("stencilRef",
    // 0 to 255). -1: the pass's own.
    int cullProperty = -1;
    int stencilRefProperty = -1;

    bool materialState() const { return cullProperty >= 0 || stencilRefProperty >= 0; }
    // The state the pass draws a material with (a value out of range keeps the pass's own).
    RenderState stateFor(const Material& m) const;
};

// A shader as a file "<name>.shader" (JSON) under <data>/shaders: its render queue, keywords,
// properties with defaults, and passes each tagged with a light mode. Keyword variants are
// compiled on first use (or by warmUp) and kept per set of the declared keywords that are on.
class Shader {
public:
    struct Variant {
        std::string shader;
        std::vector<std::string> keywords;
    };

    // One shared shader per name. A missing or broken file is logged once and answered with
    // the error shader (bright magenta), never with nothing.
    static std::shared_ptr<Shader> find(std::string_view name);
    static std::shared_ptr<Shader> error();
    // Compiles every pass of the listed variants now; returns how many programs are ready.
    // "SKINNED" or "SKINNED_ONE_JOINT" among a variant's keywords lists a skinned renderer's
    // programs (see program()).
    static int warmUp(const std::vector<Variant>& variants);
    // Forgets loaded shaders and compiled programs (tests; shader edits).
    static void clearCache();
    // Use periods: useMark() starts a new one and returns it; every program asked for from then
    // on is stamped with it. releaseUnusedSince(mark) deletes the compiled programs of every
    // loaded shader not asked for since that mark; returns how many. A program dropped is
    // compiled again on its next use, and the driver keeps part of every compile: the game does
    // not drop what it will draw again (a map left keeps its programs).
    static uint64_t useMark();
    static size_t releaseUnusedSince(uint64_t mark);

    const std::string& name() const { return m_name; }
    bool isError() const { return m_isError; }
    int renderQueue() const { return m_queue; }
    const std::vector<ShaderPass>& passes() const { return m_passes; }
    // First pass with that light mode, or -1.
    int findPass(std::string_view lightMode) const;

    const std::vector<ShaderPropertyDecl>& properties() const { return m_properties; }
    const ShaderPropertyDecl* property(int id) const;
    bool hasProperty(std::string_view name) const;

    const std::vector<std::string>& keywords() const { return m_keywords; }
    bool declaresKeyword(std::string_view kw) const;
    // Bits of the declared keywords that are on in the (sorted) list or globally.
    uint64_t variantMask(const std::vector<std::string>& sortedKeywords) const;
    // The program of a pass in a variant, compiled on first use; the error program when it
    // does not compile (logged once); null only without a GL context.
    // skinning: the variant that moves vertices by the joints of a skinned renderer (SKINNED;
    // SKINNED_ONE_JOINT when every vertex follows one joint alone).
    enum class Skinning { None, FourJoints, OneJoint };
    ShaderProgram* program(size_t pass, uint64_t mask, Skinning skinning = Skinning::None);
    size_t compiledCount() const;
    // Programs compiled in this process so far, every shader counted (one dropped and compiled
    // again counts twice).
    static uint64_t programsBuilt();

    // Parses a description; none and the reason when it is malformed.
    static std::shared_ptr<Shader> parse(std::string name, std::string_view json, std::string* error);

private:
    std::string m_name;
    bool m_isError = false;
    int m_queue = 2000;
    std::vector<ShaderPass> m_passes;
    std::vector<ShaderPropertyDecl> m_properties;
    std::vector<std::string> m_keywords;
    // Per pass one map for each way of skinning (kSkinnings * pass + skinning).
    static constexpr size_t kSkinnings = 3;
    std::vector<std::unordered_map<uint64_t, std::unique_ptr<ShaderProgram>>> m_variants;
    std::vector<std::unordered_map<uint64_t, bool>> m_failed;
    uint64_t m_gen = 0;
};

} // namespace eng
