#include "GfxFixture.h"
#include "engine/base/Log.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderSource.h"
#include "engine/gfx/ShaderVariantCollection.h"
#include "engine/resource/Resources.h"

#include <fstream>

using namespace eng;

namespace {
class ShaderTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        dir = useDataFolder() / "shaders";
        std::filesystem::create_directories(dir);
        write("Inc/Colour.glsl", "vec4 tint() {\n#ifdef RED\n return vec4(1, 0, 0, 1);\n#else\n return vec4(0, 1, 0, 1);\n#endif\n}\n");
        write("Simple.glsl", R"(#include "Inc/Colour.glsl"
#include "Inc/Colour.glsl"
uniform mat4 u_ObjectToWorld;
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = u_ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = tint(); }
#endif
)");
        write("Simple.shader", R"({"keywords": ["RED", "BLUE"], "passes": [
            {"program": "Simple.glsl"}, {"lightMode": "Outline", "program": "Simple.glsl", "cull": "front"}]})");
    }
    void write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(ShaderTest, VariantsCompileOncePerKeywordSet) {
    auto s = Shader::find("Simple");
    ASSERT_FALSE(s->isError());
    EXPECT_EQ(s->findPass("Outline"), 1);
    EXPECT_EQ(s->findPass("Forward"), 0);
    ShaderProgram* plain = s->program(0, 0);
    ShaderProgram* red = s->program(0, s->variantMask({"RED"}));
    ASSERT_TRUE(plain && red);
    EXPECT_NE(plain, red);
    EXPECT_EQ(s->program(0, s->variantMask({"RED"})), red);
    EXPECT_EQ(s->program(0, 0), plain);
    EXPECT_EQ(s->compiledCount(), 2u);
    EXPECT_EQ(Shader::find("Simple"), s);
}

TEST_F(ShaderTest, WarmUpCompilesTheListedVariantsOfEveryPass) {
    writeResource("ShaderVariants.json", R"({"type": "ShaderVariantCollection", "variants": [
        {"shader": "Simple"}, {"shader": "Simple", "keywords": ["RED", "BLUE"]}, {"keywords": ["RED"]},
        {"shader": "Missing"}]})");
    LogCapture log;
    auto collection = Resources::load<ShaderVariantCollection>("ShaderVariants");
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->variants().size(), 3u);
    EXPECT_EQ(collection->warmUp(), 4);
    EXPECT_EQ(Shader::find("Simple")->compiledCount(), 4u);
    EXPECT_TRUE(log.contains("shader Missing could not be loaded"));
}

TEST_F(ShaderTest, BrokenSourcesGiveTheErrorProgramAndAreLoggedOnce) {
    write("Broken.glsl", "#ifdef VERTEX_SHADER\nvoid main() { gl_Position = nothing; }\n#endif\n"
                         "#ifdef FRAGMENT_SHADER\nout vec4 c; void main() { c = vec4(1); }\n#endif\n");
    write("Broken.shader", R"({"passes": [{"program": "Broken.glsl"}]})");
    write("NoInclude.shader", R"({"passes": [{"program": "Lost.glsl"}]})");
    write("Lost.glsl", "#include \"Gone.glsl\"\n");
    write("Loop.shader", R"({"passes": [{"program": "LoopA.glsl"}]})");
    write("LoopA.glsl", "#include \"LoopB.glsl\"\n");
    write("LoopB.glsl", "#include \"LoopA.glsl\"\n");
    write("Unsafe.shader", R"({"passes": [{"program": "../escape.glsl"}]})");
    LogCapture log;
    ShaderProgram* error = Shader::error()->program(0, 0);
    ASSERT_TRUE(error);
    for (const char* name : {"Broken", "NoInclude", "Loop", "Unsafe"}) {
        auto s = Shader::find(name);
        ASSERT_FALSE(s->isError()) << name;  // the description is fine, its program is not
        EXPECT_EQ(s->program(0, 0), error) << name;
        EXPECT_EQ(s->program(0, 0), error) << name;
    }
    EXPECT_EQ(log.count("shader Broken pass Forward"), 1u);
    EXPECT_TRUE(log.contains("nothing"));  // the compiler's message
    EXPECT_TRUE(log.contains("shader file Gone.glsl not found"));
    EXPECT_TRUE(log.contains("LoopA.glsl includes itself"));
    EXPECT_TRUE(log.contains("shader file ../escape.glsl not found"));
}

TEST_F(ShaderTest, IncludesArePastedOnceWithLineMarks) {
    std::string why;
    auto e = ShaderSource::expand("Simple.glsl", &why);
    ASSERT_TRUE(e) << why;
    ASSERT_EQ(e->files.size(), 2u);
    EXPECT_EQ(e->files[1], "Inc/Colour.glsl");
    size_t first = e->text.find("vec4 tint()");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(e->text.find("vec4 tint()", first + 1), std::string::npos);
    EXPECT_NE(e->text.find("#line 2 0\n"), std::string::npos);  // back in Simple.glsl after line 1
}
