/*
 * Exercises the way from a shader description on disk to pixels: finding a shader by name,
 * expanding its includes, compiling a program per pass, keyword set and skinning kind, and feeding
 * it values. The fixture writes small shader files into a data folder, and each test adds the ones
 * it needs before it looks them up. Most checks compare program pointers and the number of
 * compiled programs, which shows whether a request compiled something or reused it. The last test
 * draws a frame and reads the colours back.
 */
#include "support/GfxFixture.h"
#include "engine/base/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/GpuBuffer.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/ShaderGlobals.h"
#include "engine/object/Object.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/ShaderSource.h"
#include "engine/gfx/ShaderVariantCollection.h"
#include "engine/resource/Resources.h"

#include <fstream>

using namespace eng;

namespace {
class ShaderTest : public testing_support::GfxFixture {
protected:
    // The base set-up comes first, then the folder, then the files, since Shader::find("Simple")
    // in the tests reads what is written here.
    void SetUp() override {
        GfxFixture::SetUp();
        dir = useDataFolder() / "shaders";
        std::filesystem::create_directories(dir);
        // Red with the RED keyword and green without. Simple.glsl includes it twice on purpose:
        // pasted twice, tint() would be defined twice and the program would not compile.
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
        // BLUE is declared but no source tests it, so it changes the variant without changing the
        // picture. The first pass names no light mode and is found as "Forward".
        write("Simple.shader", R"({"keywords": ["RED", "BLUE"], "passes": [
            {"program": "Simple.glsl"}, {"lightMode": "Outline", "program": "Simple.glsl", "cull": "front"}]})");
    }
    // Makes the folders in between, as for "Inc/Colour.glsl". The stream is a temporary that
    // closes at the end of its statement, so the text is on disk before a shader is looked up.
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
    // Four requests with two different masks leave two programs; finding the shader compiled none
    // by itself.
    EXPECT_EQ(s->compiledCount(), 2u);
    EXPECT_EQ(Shader::find("Simple"), s);
}

// A pass that names the keywords it reads shares one program among the sets that differ only
// in the others (an outline pass does not multiply with the colour keywords of the main pass).
TEST_F(ShaderTest, APassCompilesOnlyForTheKeywordsItReads) {
    write("Split.shader", R"({"keywords": ["RED", "BLUE"], "passes": [
        {"program": "Simple.glsl"}, {"lightMode": "Outline", "program": "Simple.glsl", "keywords": ["RED"]}]})");
    auto s = Shader::find("Split");
    ASSERT_FALSE(s->isError());
    // The masks come from the shader's whole keyword list. The outline pass reads RED alone, so
    // for it blue counts as 0 and both counts as red.
    const uint64_t red = s->variantMask({"RED"}), blue = s->variantMask({"BLUE"}), both = s->variantMask({"BLUE", "RED"});
    ShaderProgram* outline = s->program(1, 0);
    ShaderProgram* redOutline = s->program(1, red);
    ASSERT_TRUE(outline && redOutline);
    EXPECT_NE(outline, redOutline);
    EXPECT_EQ(s->program(1, blue), outline);
    EXPECT_EQ(s->program(1, both), redOutline);
    EXPECT_EQ(s->compiledCount(), 2u);
    // The pass that names none reads them all.
    EXPECT_NE(s->program(0, blue), s->program(0, 0));
    // Two outline programs from before, plus the first pass with BLUE and with no keyword.
    EXPECT_EQ(s->compiledCount(), 4u);

    LogCapture log;
    // REDD is missing from the shader's own list, so the description itself is refused and find
    // gives an error shader, unlike a description whose program fails to compile.
    write("Typo.shader", R"({"keywords": ["RED"], "passes": [{"program": "Simple.glsl", "keywords": ["REDD"]}]})");
    EXPECT_TRUE(Shader::find("Typo")->isError());
    EXPECT_TRUE(log.contains("shader Typo could not be loaded: a pass's keyword is not one of the shader's"));
}

TEST_F(ShaderTest, WarmUpCompilesTheListedVariantsOfEveryPass) {
    writeResource("ShaderVariants.json", R"({"type": "ShaderVariantCollection", "variants": [
        {"shader": "Simple"}, {"shader": "Simple", "keywords": ["RED", "BLUE"]}, {"keywords": ["RED"]},
        {"shader": "Missing"}]})");
    LogCapture log;
    auto collection = Resources::load<ShaderVariantCollection>("ShaderVariants");
    ASSERT_TRUE(collection);
    // The entry without a shader is dropped on loading, while the one naming a missing shader
    // stays and is reported when it is looked up.
    EXPECT_EQ(collection->variants().size(), 3u);
    // Simple has two keyword sets listed and two passes, 2 x 2 = 4; the missing shader adds
    // nothing.
    EXPECT_EQ(collection->warmUp(), 4);
    EXPECT_EQ(Shader::find("Simple")->compiledCount(), 4u);
    EXPECT_TRUE(log.contains("shader Missing could not be loaded"));
}

TEST_F(ShaderTest, WarmUpListsSkinnedProgramsByTheirDefines) {
    // SKINNED and SKINNED_ONE_JOINT are not among Simple's keywords; in a variant list they choose
    // the four-joint and one-joint skinning instead of a bit in the mask.
    writeResource("ShaderVariants.json", R"({"type": "ShaderVariantCollection", "variants": [
        {"shader": "Simple", "keywords": ["SKINNED"]}, {"shader": "Simple", "keywords": ["RED", "SKINNED_ONE_JOINT"]}]})");
    auto collection = Resources::load<ShaderVariantCollection>("ShaderVariants");
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->warmUp(), 4);
    auto s = Shader::find("Simple");
    // The skinned renderers' draws find their programs ready; an unskinned draw compiles its own.
    EXPECT_TRUE(s->program(0, 0, Shader::Skinning::FourJoints));
    EXPECT_TRUE(s->program(1, s->variantMask({"RED"}), Shader::Skinning::OneJoint));
    // Still the four from the warm-up (two entries times two passes), so both lookups above were
    // answered without compiling.
    EXPECT_EQ(s->compiledCount(), 4u);
    s->program(0, 0);
    EXPECT_EQ(s->compiledCount(), 5u);
}

TEST_F(ShaderTest, ProgramsNotAskedForSinceAMarkAreReleased) {
    auto s = Shader::find("Simple");
    const uint64_t red = s->variantMask({"RED"});
    ShaderProgram* plain = s->program(0, 0);
    ASSERT_TRUE(plain && s->program(0, red) && s->program(1, 0, Shader::Skinning::FourJoints));
    // Three programs exist by now. Only those asked for after this mark survive the release, so
    // the request for the plain one on the next line is what keeps it, and the other two go.
    const uint64_t mark = Shader::useMark();
    EXPECT_EQ(s->program(0, 0), plain);
    EXPECT_EQ(Shader::releaseUnusedSince(mark), 2u);
    EXPECT_EQ(s->compiledCount(), 1u);
    EXPECT_EQ(s->program(0, 0), plain);
    // A released one compiles again when it is next drawn.
    ShaderProgram* again = s->program(0, red);
    ASSERT_TRUE(again);
    // Compared with the error program and not with the released one, whose address a new program
    // may get again. Pointers to programs must not be kept across a release.
    EXPECT_NE(again, Shader::error()->program(0, 0));
    EXPECT_EQ(s->compiledCount(), 2u);
    // Nothing drawn since a new mark: all go.
    EXPECT_EQ(Shader::releaseUnusedSince(Shader::useMark()), 2u);
    // The shader itself lives on with no programs.
    EXPECT_EQ(s->compiledCount(), 0u);
}

TEST_F(ShaderTest, BrokenSourcesGiveTheErrorProgramAndAreLoggedOnce) {
    // The vertex stage uses an undeclared name, "nothing", which the log check below looks for in
    // the compiler's message.
    write("Broken.glsl", "#ifdef VERTEX_SHADER\nvoid main() { gl_Position = nothing; }\n#endif\n"
                         "#ifdef FRAGMENT_SHADER\nout vec4 c; void main() { c = vec4(1); }\n#endif\n");
    write("Broken.shader", R"({"passes": [{"program": "Broken.glsl"}]})");
    write("NoInclude.shader", R"({"passes": [{"program": "Lost.glsl"}]})");
    // The program file is there but its include is not, so the error must name Gone.glsl, not
    // Lost.glsl.
    write("Lost.glsl", "#include \"Gone.glsl\"\n");
    write("Loop.shader", R"({"passes": [{"program": "LoopA.glsl"}]})");
    write("LoopA.glsl", "#include \"LoopB.glsl\"\n");
    // A includes B and B includes A: expansion has to stop with a message instead of going round
    // for ever.
    write("LoopB.glsl", "#include \"LoopA.glsl\"\n");
    write("Unsafe.shader", R"({"passes": [{"program": "../escape.glsl"}]})");
    LogCapture log;
    // Fetched first, so that each failing shader can be compared with this one pointer.
    ShaderProgram* error = Shader::error()->program(0, 0);
    ASSERT_TRUE(error);
    for (const char* name : {"Broken", "NoInclude", "Loop", "Unsafe"}) {
        auto s = Shader::find(name);
        ASSERT_FALSE(s->isError()) << name;  // the description is fine, its program is not
        EXPECT_EQ(s->program(0, 0), error) << name;
        EXPECT_EQ(s->program(0, 0), error) << name;
    }
    // The loop above asked for the program twice, so one message means the failure is remembered
    // and not reported again at every draw.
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
    // One entry per file, though Colour.glsl is included twice; the including file comes before it
    // at index 0.
    ASSERT_EQ(e->files.size(), 2u);
    EXPECT_EQ(e->files[1], "Inc/Colour.glsl");
    size_t first = e->text.find("vec4 tint()");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(e->text.find("vec4 tint()", first + 1), std::string::npos);
    // The numbers are the line and the file's index in the list, so compiler messages point to the
    // source file and not to the expanded text.
    EXPECT_NE(e->text.find("#line 2 0\n"), std::string::npos);  // back in Simple.glsl after line 1
}

TEST_F(ShaderTest, GlobalValuesAndBuffersReachTheProgramsAndAMaterialsOwnValueWins) {
    // Without the keyword the colour comes from the plain uniform, with it from the buffer's
    // second element, so a buffer bound at a wrong offset would show red instead of green.
    // TintBuffer has no binding number and is matched by its name.
    write("Tint.glsl", R"(layout(std140, binding = 0) uniform CameraData { mat4 c_View; mat4 c_Projection; mat4 c_ViewProjection; };
uniform mat4 u_ObjectToWorld;
uniform vec4 tint;
#ifdef FROM_BUFFER
layout(std430) buffer TintBuffer { vec4 tints[]; };
#endif
#ifdef VERTEX_SHADER
layout(location = 0) in vec3 a_Position;
void main() { gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0); }
#endif
#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
#ifdef FROM_BUFFER
    o_Color = tints[1];
#else
    o_Color = tint;
#endif
}
#endif
)");
    write("Tint.shader", R"({"keywords": ["FROM_BUFFER"], "passes": [{"program": "Tint.glsl", "cull": "off"}]})");
    auto* cam = Object::create("Camera")->addComponent<Camera>();
    cam->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
    MeshBuilder b;
    b.box(glm::vec3(1.f), glm::vec4(1.f));
    auto mesh = b.build("quad");
    auto shader = Shader::find("Tint");
    // The three boxes share mesh and shader, but each gets a material of its own, so a value or
    // keyword set on one cannot reach the others. They are 1 wide and 1.3 apart and do not
    // overlap.
    auto put = [&](float x) {
        auto* r = Object::create("Q")->addComponent<MeshRenderer>();
        r->transform().setPosition({x, 0.f, 4.f});
        r->setMesh(mesh);
        r->setSharedMaterial(std::make_shared<Material>(shader));
        return r;
    };
    MeshRenderer* global = put(-1.3f);
    MeshRenderer* own = put(0.f);
    MeshRenderer* buffered = put(1.3f);
    own->material()->setVector("tint", {0.f, 0.f, 1.f, 1.f});
    buffered->material()->enableKeyword("FROM_BUFFER");
    // 32 bytes hold two vec4 of 16 bytes each, the same as sizeof(tints).
    auto buf = std::make_shared<GpuBuffer>(GpuBuffer::Kind::Storage, 32);
    const glm::vec4 tints[2] = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}};
    buf->setData(tints, sizeof(tints));
    ShaderGlobals::setBuffer("TintBuffer", buf);
    // Yellow for whoever sets no tint: the left box shows it, the middle one keeps its own blue,
    // and the right one reads the buffer.
    ShaderGlobals::setVector("tint", {1.f, 1.f, 0.f, 1.f});

    // Reads the screen as the last frame left it, at the box's centre, so call it after frames(1).
    auto pixel = [&](MeshRenderer* r) {
        Image img = Renderer::instance()->readScreen();
        glm::vec3 s = cam->worldToScreenPoint(r->transform().position());
        return glm::u8vec4(img.at(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    frames(1);
    EXPECT_EQ(pixel(global), glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(pixel(own), glm::u8vec4(0, 0, 255, 255));
    EXPECT_EQ(pixel(buffered), glm::u8vec4(0, 255, 0, 255));
    // Changed with no material touched: the left box must turn white in the next frame, while the
    // middle one stays blue even though the global value was set later than its own.
    ShaderGlobals::setVector("tint", {1.f, 1.f, 1.f, 1.f});
    frames(1);
    EXPECT_EQ(pixel(global), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(pixel(own), glm::u8vec4(0, 0, 255, 255));
}
