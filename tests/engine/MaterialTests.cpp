/*
 * Checks how a material picks its shader variant, where its property values come from, and how
 * broken material and shader files are handled. A Material is built on a Shader, which supplies
 * the declared properties, their defaults and the keywords that count towards variantMask().
 * Renderers can point at one shared material until material() gives a renderer a copy of its own.
 * Keywords switched on in ShaderGlobals feed the same mask as those set on the material, so a test
 * that enables one has to disable it again. The file tests write into the data folder first and
 * then read the messages through a LogCapture.
 */
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
class MaterialTest : public testing_support::EngineFixture {};
} // namespace

TEST_F(MaterialTest, WritingOneRenderersMaterialLeavesTheOthersAlone) {
    auto shared = std::make_shared<Material>(Shader::find("Avatar"), "Avatar");
    auto* a = Object::create("A")->addComponent<MeshRenderer>();
    auto* b = Object::create("B")->addComponent<MeshRenderer>();
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    // The first material() call copies the shared material, adds " (Instance)" to its name and
    // puts the copy in this renderer's own shared slot. That is why sharedMaterial() on a returns
    // the copy from here on.
    Material* mine = a->material();
    ASSERT_NE(mine, shared.get());
    EXPECT_EQ(a->material(), mine);  // made once
    EXPECT_EQ(a->sharedMaterial().get(), mine);
    EXPECT_EQ(mine->name(), "Avatar (Instance)");
    mine->enableKeyword("RIM_LIGHT");
    mine->setColor("_RimColor", {1.f, 0.f, 0.f, 1.f});
    mine->setFloat("fadeBlockRange", 0.25f);

    // The writes above went to the copy: the original keeps its white rim colour and its
    // fadeBlockRange of 1, and its mask lacks the RIM_LIGHT variant.
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_FALSE(shared->isKeywordEnabled("RIM_LIGHT"));
    EXPECT_EQ(shared->getColor("_RimColor"), glm::vec4(1.f));
    EXPECT_FLOAT_EQ(shared->getFloat("fadeBlockRange"), 1.f);
    EXPECT_NE(mine->variantMask(), shared->variantMask());

    // The copy for b is taken from the original, which b still points at, so nothing written
    // through a shows up in it.
    Material* theirs = b->material();
    EXPECT_NE(theirs, mine);
    EXPECT_FALSE(theirs->isKeywordEnabled("RIM_LIGHT"));
}

TEST_F(MaterialTest, PropertiesAreThoseTheShaderDeclares) {
    Material avatar(Shader::find("Avatar"));
    Material weapon(Shader::find("Weapon"));
    for (const char* p : {"_RimColor", "_RimThreshod", "_RimSmooth", "_OutlineColor_", "_OutlineWidth_", "_OutlineZ_",
                          "backlineColor", "fadeBlockRange", "_vertexMotionDir", "_vertexMotionRange"}) {
        EXPECT_TRUE(avatar.hasProperty(p)) << p;
        EXPECT_TRUE(weapon.hasProperty(p)) << p;
    }
    EXPECT_FALSE(avatar.hasProperty("_MeltThreshod"));
    EXPECT_TRUE(weapon.hasProperty("_MeltThreshod"));
    EXPECT_TRUE(weapon.hasProperty("_RimColorFactor"));
    // Defaults come from the shader; a value the shader does not declare is kept but not declared.
    EXPECT_FLOAT_EQ(avatar.getFloat("_RimThreshod"), 0.9f);
    // An undeclared value can be set and read back, but hasProperty() answers from the shader's
    // declarations and stays false.
    avatar.setFloat("_Other", 2.f);
    EXPECT_FLOAT_EQ(avatar.getFloat("_Other"), 2.f);
    EXPECT_FALSE(avatar.hasProperty("_Other"));
}

TEST_F(MaterialTest, OnlyDeclaredKeywordsPickTheVariantAndGlobalOnesCountToo) {
    Material m(Shader::find("Avatar"));
    const uint64_t plain = m.variantMask();
    // A keyword the shader does not declare is accepted without an error and leaves the mask as it
    // was.
    m.enableKeyword("SOMETHING_ELSE");
    EXPECT_EQ(m.variantMask(), plain);
    m.enableKeyword("VERTEX_MOTION");
    const uint64_t shaking = m.variantMask();
    EXPECT_NE(shaking, plain);
    m.disableKeyword("VERTEX_MOTION");
    EXPECT_EQ(m.variantMask(), plain);
    // By now the material has no keyword of its own, so the global one alone must give the same
    // mask as the local one did. The mask follows the global state at the time of the call, which
    // is why it drops back after the disable.
    ShaderGlobals::enableKeyword("VERTEX_MOTION");
    EXPECT_EQ(m.variantMask(), shaking);
    ShaderGlobals::disableKeyword("VERTEX_MOTION");
    EXPECT_EQ(m.variantMask(), plain);
}

TEST_F(MaterialTest, BrokenMaterialAndShaderFilesFallBack) {
    LogCapture log;
    useDataFolder();
    // An unknown shader does not lose the material: it gets the error shader, and its properties
    // are still read. The six-digit colour #ff0000 comes out with alpha 1.
    writeResource("Mats/Good.mat", R"({"shader": "Nowhere", "keywords": ["RIM_LIGHT"], "properties": {"_Color": "#ff0000"}})");
    writeResource("Mats/Bad.mat", R"({"keywords": []})");
    auto good = Material::load("Mats/Good");
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->shader()->isError());
    EXPECT_TRUE(log.contains("shader Nowhere could not be loaded"));
    EXPECT_EQ(good->getColor("_Color"), glm::vec4(1.f, 0.f, 0.f, 1.f));
    // A file without a shader name gives no material at all. It is asked for twice because the
    // failure must be logged once, not once per attempt.
    EXPECT_FALSE(Material::load("Mats/Bad"));
    EXPECT_FALSE(Material::load("Mats/Bad"));
    EXPECT_EQ(log.count("material Mats/Bad could not be loaded: no shader named"), 1u);
}

TEST_F(MaterialTest, BrokenShaderDescriptionsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {"3", "not a JSON object"},
        {"{}", "no passes"},
        {R"({"passes": [{"lightMode": "Forward"}]})", "names no program"},
        {R"({"passes": [{"program": "Lit.glsl", "cull": "sideways"}]})", "bad cull"},
        {R"({"passes": [{"program": "Lit.glsl", "blend": 1}]})", "bad blend"},
        {R"({"properties": {"_X": {}}, "passes": [{"program": "Lit.glsl"}]})", "bad default of property _X"},
        {R"({"keywords": [1], "passes": [{"program": "Lit.glsl"}]})", "a keyword must be a string"},
    };
    // The reason is compared as a substring, so the wording around it may change without breaking
    // a case.
    for (auto& c : cases) {
        std::string why;
        EXPECT_FALSE(Shader::parse("x", c.json, &why)) << c.json;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.json << " -> " << why;
    }
}
