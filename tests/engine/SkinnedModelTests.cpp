#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/resource/Resources.h"
#include "support/EngineFixture.h"
#include "support/GfxFixture.h"
#include "support/VecNear.h"

#include <tiny_gltf.h>

#include <fstream>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace eng;
using testing_support::near;

namespace {

void flatten(const ModelAsset::Part& p, std::vector<const ModelAsset::Part*>& out) {
    out.push_back(&p);
    for (auto& c : p.children) flatten(c, out);
}

glm::quat orientationOf(const ModelAsset::Part& p) { return p.orientation ? *p.orientation : eulerDegrees(p.rotation); }

bool sameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-3f) {
    return std::abs(std::abs(glm::dot(a, b)) - 1.f) < tolerance;
}

class SkinnedModelTest : public testing_support::EngineFixture {};

} // namespace

// The generator's player: the same parts in the same rest pose, one skinned mesh whose vertices
// each follow the part they were made for with full weight, and the controller's clips giving the
// poses the low-poly clips give on that model.
TEST_F(SkinnedModelTest, AGeneratedCharacterReadsBackItsJointsWeightsAndClips) {
    auto glb = ModelAsset::load("Models/Player/Player");
    ASSERT_TRUE(glb);
    ASSERT_FALSE(glb->skinnedMeshes().empty()) << "the generated file was not found: " << ModelAsset::generatedFolder();
    auto text = Resources::loadText("Models/Player/Player", {".model"});
    ASSERT_TRUE(text);
    auto rigid = ModelAsset::parse("rigid", *text, nullptr);
    ASSERT_TRUE(rigid);

    std::vector<const ModelAsset::Part*> a, b;
    flatten(rigid->root(), a);
    flatten(glb->root(), b);
    ASSERT_EQ(b.size(), a.size() + 1);  // and the node holding the skinned mesh
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->name);
        EXPECT_EQ(b[i]->name, a[i]->name);
        EXPECT_TRUE(near(b[i]->position, a[i]->position));
        EXPECT_TRUE(sameRotation(orientationOf(*b[i]), orientationOf(*a[i])));
        EXPECT_TRUE(near(b[i]->scale, a[i]->scale));
    }
    EXPECT_EQ(glb->controller(), rigid->controller());

    // Vertices per joint = vertices of that part's rigid mesh.
    std::vector<size_t> perPart(b.size(), 0);
    for (const auto& s : glb->skinnedMeshes()) {
        ASSERT_EQ(s.joints.size(), s.inverseBind.size());
        const auto& skin = s.mesh->skin();
        ASSERT_EQ(skin.size(), s.mesh->vertices().size());
        for (const SkinWeights& w : skin) {
            ASSERT_LT(w.joints[0], s.joints.size());
            EXPECT_FLOAT_EQ(w.weights[0], 1.f);
            EXPECT_FLOAT_EQ(w.weights[1] + w.weights[2] + w.weights[3], 0.f);
            ++perPart[static_cast<size_t>(s.joints[w.joints[0]])];
        }
    }
    // A part with a material of its own (the weapon in the hand) keeps a rigid mesh instead.
    int rigidParts = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const size_t want = a[i]->mesh ? a[i]->mesh->vertices().size() : 0u;
        if (b[i]->mesh) {
            ++rigidParts;
            EXPECT_EQ(b[i]->mesh->vertices().size(), want) << a[i]->name;
            EXPECT_EQ(b[i]->material, a[i]->material) << a[i]->name;
            EXPECT_EQ(perPart[i], 0u) << a[i]->name;
        } else {
            EXPECT_EQ(perPart[i], want) << a[i]->name;
        }
    }
    EXPECT_LT(rigidParts, 3);

    // Clips: every clip of the controller is in the file and poses the parts as the source does.
    auto controller = AnimatorController::load(rigid->controller());
    ASSERT_TRUE(controller);
    int compared = 0;
    for (const auto& state : controller->states()) {
        if (!state.clip) continue;
        auto own = glb->clip(state.clip->name());
        ASSERT_TRUE(own) << state.clip->name();
        EXPECT_EQ(own->loop(), state.clip->loop());
        EXPECT_EQ(own->rootMotion(), state.clip->rootMotion());
        EXPECT_FLOAT_EQ(own->length(), state.clip->length());
        const auto& src = state.clip->tracks();
        for (size_t ti = 0; ti < src.size(); ++ti) {
            auto part = std::find_if(a.begin(), a.end(), [&](auto* p) { return p->name == src[ti].part; });
            if (part == a.end()) continue;
            auto mine = std::find_if(own->tracks().begin(), own->tracks().end(), [&](auto& t) { return t.part == src[ti].part; });
            ASSERT_NE(mine, own->tracks().end()) << src[ti].part;
            const PartPose rest{(*part)->position, orientationOf(**part), (*part)->scale};
            for (float t : {0.f, state.clip->length() * 0.5f, state.clip->length()}) {
                SCOPED_TRACE(state.clip->name() + " " + src[ti].part + " at " + std::to_string(t));
                const PartPose want = state.clip->sample(ti, t, rest);
                const PartPose got = own->sample(static_cast<size_t>(mine - own->tracks().begin()), t, rest);
                EXPECT_TRUE(near(got.position, want.position, 0.02f));
                EXPECT_TRUE(sameRotation(got.rotation, want.rotation, 2e-3f));
                EXPECT_TRUE(near(got.scale, want.scale, 0.02f));
                ++compared;
            }
        }
        if (own->rootMotion()) {
            EXPECT_TRUE(near(own->rootTravel(0.f, own->length()), state.clip->rootTravel(0.f, state.clip->length()), 0.02f));
        }
    }
    EXPECT_GT(compared, 0);
}

namespace {
// A tiny file as a modelling tool writes it: two joints (Root, Arm at x = 1), a skinned triangle
// on its own node, and one animation per interpolation moving the arm.
tinygltf::Model tinyRig() {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.buffers.emplace_back();
    auto add = [&](const std::vector<float>& f, int type) {
        auto& buf = m.buffers[0].data;
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = buf.size();
        v.byteLength = f.size() * 4;
        const auto* p = reinterpret_cast<const unsigned char*>(f.data());
        buf.insert(buf.end(), p, p + v.byteLength);
        m.bufferViews.push_back(v);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.type = type;
        a.count = f.size() / static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
        if (type == TINYGLTF_TYPE_VEC3 && m.accessors.empty()) {
            a.minValues = {0, 0, 0};
            a.maxValues = {1, 1, 0};
        }
        m.accessors.push_back(a);
        return static_cast<int>(m.accessors.size() - 1);
    };
    tinygltf::Primitive prim;
    prim.attributes["POSITION"] = add({0, 0, 0, 1, 0, 0, 0, 1, 0}, TINYGLTF_TYPE_VEC3);
    // Joints as floats are not allowed: write them as unsigned bytes.
    {
        auto& buf = m.buffers[0].data;
        tinygltf::BufferView v;
        v.buffer = 0;
        v.byteOffset = buf.size();
        const unsigned char j[12] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
        buf.insert(buf.end(), j, j + 12);
        v.byteLength = 12;
        m.bufferViews.push_back(v);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(m.bufferViews.size() - 1);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        a.type = TINYGLTF_TYPE_VEC4;
        a.count = 3;
        m.accessors.push_back(a);
        prim.attributes["JOINTS_0"] = static_cast<int>(m.accessors.size() - 1);
    }
    prim.attributes["NORMAL"] = add({0, 0, 1, 0, 0, 1, 0, 0, 1}, TINYGLTF_TYPE_VEC3);
    prim.attributes["WEIGHTS_0"] = add({1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0}, TINYGLTF_TYPE_VEC4);
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.primitives.push_back(prim);
    m.meshes.push_back(mesh);

    tinygltf::Node root, arm, holder;
    root.name = "Root";
    root.children = {1, 2};
    arm.name = "Arm";
    arm.translation = {1, 0, 0};
    holder.name = "Skin";
    holder.mesh = 0;
    holder.skin = 0;
    m.nodes = {root, arm, holder};
    tinygltf::Skin skin;
    skin.joints = {0, 1};
    skin.inverseBindMatrices = add({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  //
                                    1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1},
                                   TINYGLTF_TYPE_MAT4);
    m.skins.push_back(skin);

    const int times = add({0, 1}, TINYGLTF_TYPE_SCALAR);
    auto anim = [&](const char* name, const char* interp, const char* path, const std::vector<float>& out, int type) {
        tinygltf::Animation a;
        a.name = name;
        tinygltf::AnimationSampler s;
        s.input = times;
        s.output = add(out, type);
        s.interpolation = interp;
        a.samplers.push_back(s);
        tinygltf::AnimationChannel c;
        c.sampler = 0;
        c.target_node = 1;
        c.target_path = path;
        a.channels.push_back(c);
        m.animations.push_back(a);
    };
    anim("Linear", "LINEAR", "translation", {0, 0, 0, 2, 4, 0}, TINYGLTF_TYPE_VEC3);
    anim("Step", "STEP", "translation", {0, 0, 0, 2, 4, 0}, TINYGLTF_TYPE_VEC3);
    // in-tangent, value, out-tangent per key.
    anim("Cubic", "CUBICSPLINE", "translation", {0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0}, TINYGLTF_TYPE_VEC3);
    const float h = std::sqrt(0.5f);
    anim("Turn", "LINEAR", "rotation", {0, 0, 0, 1, 0, h, 0, h}, TINYGLTF_TYPE_VEC4);
    tinygltf::Scene scene;
    scene.nodes = {0};
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    return m;
}

void writeRig(const std::filesystem::path& file, bool embedBuffers, bool binary) {
    std::filesystem::create_directories(file.parent_path());
    tinygltf::Model m = tinyRig();
    if (!embedBuffers) m.buffers[0].uri = file.stem().string() + ".bin";
    tinygltf::TinyGLTF w;
    ASSERT_TRUE(w.WriteGltfSceneToFile(&m, file.string(), false, embedBuffers, false, binary));
}
} // namespace

// The characters do not depend on where the data folder lies: a copy of the assets at another
// path draws the same skinned models as the assets themselves; a copy whose sources differ from
// those the files were made from keeps its own.
TEST_F(SkinnedModelTest, ACopyOfTheAssetsElsewhereGetsTheSameGeneratedCharacters) {
    namespace fs = std::filesystem;
    const fs::path assets = Paths::dataFolder();
    const std::string built = ModelAsset::generatedFolder();
    ASSERT_FALSE(built.empty());
    auto original = ModelAsset::load("Models/Grunt/Grunt");
    ASSERT_TRUE(original);
    ASSERT_FALSE(original->skinnedMeshes().empty());

    const auto copyModels = [&] {
        const fs::path data = useDataFolder();
        fs::copy(assets / "resources/Models", data / "resources/Models", fs::copy_options::recursive);
        return data;
    };
    copyModels();
    EXPECT_EQ(ModelAsset::generatedFolder(), built);
    auto copied = ModelAsset::load("Models/Grunt/Grunt");
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->skinnedMeshes().size(), original->skinnedMeshes().size());
    EXPECT_EQ(copied->partCount(), original->partCount());

    const fs::path edited = copyModels();
    std::ofstream(edited / "resources/Models/Grunt/Grunt.controller", std::ios::app) << " ";
    LogCapture log;
    EXPECT_TRUE(ModelAsset::generatedFolder().empty());
    auto own = ModelAsset::load("Models/Grunt/Grunt");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->skinnedMeshes().empty());
    EXPECT_TRUE(ModelAsset::generatedFolder().empty());
    EXPECT_EQ(log.count("are not those the built characters were made from"), 1u) << "told once for the folder";
}

// Two data folders' model sources are compared by the folder's sizes first: a file of another
// size (here a sparse one of 16 GB) is told without a byte read; files of one size are read in
// pieces, up to the first that differs.
TEST_F(SkinnedModelTest, ModelSourcesCompareSizesFirstThenTheirBytesInPieces) {
    namespace fs = std::filesystem;
    const fs::path root = useDataFolder();
    const auto write = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    const std::string big(300 * 1024, 'm');
    for (const char* side : {"a", "b"}) {
        write(root / side / "resources/Models/Crate/Crate.model", R"({"root": {"name": "Crate"}})");
        write(root / side / "resources/Models/Crate/Crate.mat", big);
        write(root / side / "resources/Models/Crate/Notes.txt", side);  // not a source
    }
    const fs::path a = root / "a", b = root / "b";
    const uint64_t whole = 2 * (big.size() + std::string(R"({"root": {"name": "Crate"}})").size());
    uint64_t read = 0;
    EXPECT_TRUE(ModelAsset::sameModelSources(a, b, &read));
    EXPECT_EQ(read, whole);

    // The same size, the last byte another.
    write(b / "resources/Models/Crate/Crate.mat", big.substr(0, big.size() - 1) + "n");
    EXPECT_FALSE(ModelAsset::sameModelSources(a, b, &read));
    EXPECT_GT(read, 0u);

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a huge file", [&] { fs::resize_file(b / "resources/Models/Crate/Crate.mat", uint64_t(16) << 30); }},
        {"a shorter file", [&] { write(b / "resources/Models/Crate/Crate.mat", "m"); }},
        {"one more file", [&] { write(b / "resources/Models/Crate/Extra.clip", "{}"); }},
        {"a file of another name", [&] { fs::rename(b / "resources/Models/Crate/Crate.mat", b / "resources/Models/Crate/Other.mat"); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(b);
        fs::copy(a, b, fs::copy_options::recursive);
        ASSERT_TRUE(ModelAsset::sameModelSources(a, b)) << c.name;
        c.change();
        read = 1;
        EXPECT_FALSE(ModelAsset::sameModelSources(a, b, &read)) << c.name;
        EXPECT_FALSE(ModelAsset::sameModelSources(b, a)) << c.name;
        EXPECT_EQ(read, 0u) << c.name;
    }
    EXPECT_FALSE(ModelAsset::sameModelSources(a, root / "none"));
}

// A file of another tool, in each of its forms: the nodes mirrored into this world's handedness,
// the skin's joints and weights, and each interpolation sampled between its keys.
TEST_F(SkinnedModelTest, AToolFileLoadsInEachFormAndSamplesItsInterpolations) {
    const auto data = useDataFolder();
    writeRig(data / "resources/Rigs/Binary.glb", true, true);
    writeRig(data / "resources/Rigs/Embedded.gltf", true, false);
    writeRig(data / "resources/Rigs/Beside.gltf", false, false);
    for (const char* name : {"Rigs/Binary", "Rigs/Embedded", "Rigs/Beside"}) {
        SCOPED_TRACE(name);
        auto m = ModelAsset::load(name);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->root().children.size(), 2u);
        EXPECT_TRUE(near(m->root().children[0].position, glm::vec3(-1.f, 0.f, 0.f)));
        ASSERT_EQ(m->skinnedMeshes().size(), 1u);
        const auto& s = m->skinnedMeshes()[0];
        EXPECT_EQ(s.node, 2);
        EXPECT_EQ(s.joints, (std::vector<int>{0, 1}));
        EXPECT_TRUE(near(glm::vec3(s.inverseBind[1][3]), glm::vec3(1.f, 0.f, 0.f)));
        ASSERT_EQ(s.mesh->skin().size(), 3u);
        EXPECT_TRUE(near(s.mesh->vertices()[0].position, glm::vec3(0.f)));
        // Turned round for clockwise front faces: the corner at glTF x = 1 is now second-last.
        EXPECT_EQ(s.mesh->indices(), (std::vector<uint32_t>{0, 2, 1}));
        EXPECT_TRUE(near(s.mesh->vertices()[1].position, glm::vec3(-1.f, 0.f, 0.f)));
        EXPECT_TRUE(near(s.mesh->vertices()[1].normal, glm::vec3(0.f, 0.f, 1.f)));
        EXPECT_EQ(s.mesh->skin()[1].joints[0], 1);
        EXPECT_TRUE(near(s.mesh->skin()[2].weights, glm::vec4(0.5f, 0.5f, 0.f, 0.f)));

        struct Case {
            const char* clip;
            float t;
            glm::vec3 position;
        };
        for (const Case& c : {Case{"Linear", 0.5f, {-1.f, 2.f, 0.f}}, Case{"Linear", 2.f, {-2.f, 4.f, 0.f}},
                              Case{"Step", 0.5f, {0.f, 0.f, 0.f}}, Case{"Step", 1.f, {-2.f, 4.f, 0.f}},
                              // h00 * 0 + h10 * 4 + h01 * 2 at s = 0.5: 0.5 + 1.
                              Case{"Cubic", 0.5f, {-1.5f, 0.f, 0.f}}, Case{"Cubic", 0.f, {0.f, 0.f, 0.f}}}) {
            SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.t));
            auto clip = m->clip(c.clip);
            ASSERT_TRUE(clip);
            ASSERT_EQ(clip->tracks().size(), 1u);
            EXPECT_EQ(clip->tracks()[0].part, "Arm");
            EXPECT_TRUE(near(clip->sample(0, c.t, PartPose{}).position, c.position));
        }
        // Half of a quarter turn about y, turned the other way by the mirror.
        auto turn = m->clip("Turn");
        ASSERT_TRUE(turn);
        EXPECT_TRUE(sameRotation(turn->sample(0, 0.5f, PartPose{}).rotation, glm::angleAxis(glm::radians(-45.f), glm::vec3(0, 1, 0))));
        // "<model>#<animation>" names it as a clip.
        EXPECT_EQ(AnimationClip::load(std::string(name) + "#Step"), m->clip("Step"));
    }
}

// A file that does not load is logged and the model's old form takes its place; with no old
// form there is no model, and nothing crashes on the way.
TEST_F(SkinnedModelTest, ABrokenFileFallsBackToTheOldFormOrToNothing) {
    const auto data = useDataFolder();
    writeResource("Old.glb", "not a glTF file at all");
    writeResource("Old.model", R"({"root": {"name": "Body", "shapes": [{"shape": "box", "size": [1, 1, 1]}]}})");
    writeResource("Gone.glb", "glTF");
    // A real file cut short, and one whose accessor reads past its buffer.
    writeRig(data / "resources/Whole.glb", true, true);
    std::string whole;
    {
        std::ifstream in(data / "resources/Whole.glb", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    writeResource("Short.glb", whole.substr(0, whole.size() / 2));
    tinygltf::Model bad = tinyRig();
    bad.accessors[0].count = 1000;
    {
        tinygltf::TinyGLTF w;
        ASSERT_TRUE(w.WriteGltfSceneToFile(&bad, (data / "resources/Past.glb").string(), false, true, false, true));
    }

    LogCapture log;
    auto old = ModelAsset::load("Old");
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->skinnedMeshes().empty());
    EXPECT_TRUE(old->root().mesh);
    EXPECT_TRUE(log.contains(LogLevel::Error, "model Old could not be loaded from"));
    Object* o = old->instantiate();
    EXPECT_TRUE(o->findDescendant("Body")->getComponent<MeshRenderer>());

    for (const char* name : {"Gone", "Short", "Past"}) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_FALSE(ModelAsset::load(name));
        EXPECT_TRUE(log.contains(LogLevel::Error, std::string("model ") + name + " could not be loaded"));
        log.clear();
        EXPECT_FALSE(ModelAsset::load(name));
        EXPECT_FALSE(log.contains(std::string("model ") + name)) << "logged once";
    }
    EXPECT_TRUE(ModelAsset::load("Whole"));
}

namespace {
// A skinned stick of two boxes on two bones, the upper bone turned, in front of a camera.
class SkinnedDrawTest : public testing_support::GfxFixture {
protected:
    void SetUp() override {
        GfxFixture::SetUp();
        camera = Object::create("Camera")->addComponent<Camera>();
        camera->transform().setPosition({0.f, 1.f, -4.f});
        camera->fieldOfView = 50.f;
        camera->clearColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
        MeshBuilder b;
        b.setTransform(glm::translate(glm::mat4(1.f), {0.f, 0.5f, 0.f}));
        b.box({0.3f, 1.f, 0.3f}, {1.f, 0.2f, 0.2f, 1.f});
        b.setTransform(glm::translate(glm::mat4(1.f), {0.f, 1.5f, 0.f}));
        b.box({0.3f, 1.f, 0.3f}, {0.2f, 1.f, 0.2f, 1.f});
        mesh = b.build("stick");
        std::vector<SkinWeights> skin(mesh->vertices().size());
        for (size_t i = 0; i < skin.size(); ++i)
            if (i >= skin.size() / 2) skin[i].joints[0] = 1;  // the upper box
        ASSERT_TRUE(mesh->setSkin(skin));
        stick = Object::create("Stick");
        stick->transform().setPosition({0.2f, 0.f, 0.f});
        lower = Object::create("Lower", stick);
        upper = Object::create("Upper", lower);
        upper->transform().setLocalPosition({0.f, 1.f, 0.f});
        skinned = stick->addComponent<SkinnedMeshRenderer>();
        skinned->setMesh(mesh);
        material = std::make_shared<Material>(Shader::find("Unlit"), "stick");
        skinned->setSharedMaterial(material);
        skinned->setBones({lower, upper}, {glm::mat4(1.f), glm::translate(glm::mat4(1.f), {0.f, -1.f, 0.f})});
    }
    Image draw() {
        frames(1);
        return Renderer::instance()->readScreen();
    }
    static int differing(const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (glm::length(a.color(x, y) - b.color(x, y)) > 0.05f) ++n;
        return n;
    }
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    Object *stick = nullptr, *lower = nullptr, *upper = nullptr;
    SkinnedMeshRenderer* skinned = nullptr;
};
} // namespace

// The GPU's skinned pose covers the same pixels as the pose skinned on the CPU and drawn rigid,
// and differs from the bind pose; the bounds follow the pose. Both ways of skinning: every vertex
// on one joint, and vertices of the upper box's foot blended half and half between both bones.
TEST_F(SkinnedDrawTest, GpuSkinningMatchesTheCpuPose) {
    for (const bool blended : {false, true}) {
        SCOPED_TRACE(blended ? "blended" : "one joint");
        if (blended) {
            std::vector<SkinWeights> skin = mesh->skin();
            for (size_t i = 0; i < skin.size(); ++i)
                if (skin[i].joints[0] == 1 && mesh->vertices()[i].position.y < 1.1f) {
                    skin[i].joints = {1, 0, 0, 0};
                    skin[i].weights = {0.5f, 0.5f, 0.f, 0.f};
                }
            ASSERT_TRUE(mesh->setSkin(skin));
        }
        EXPECT_EQ(mesh->skinOneJoint(), !blended);
        upper->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
        lower->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
        skinned->setEnabled(true);
        const Image bind = draw();
        upper->transform().setLocalEulerAngles({0.f, 0.f, 70.f});
        lower->transform().setLocalEulerAngles({0.f, 0.f, -15.f});
        const Image gpu = draw();
        EXPECT_GT(differing(bind, gpu), 200);

        auto baked = std::make_shared<Mesh>("baked");
        ASSERT_TRUE(skinned->bakeMesh(*baked));
        EXPECT_TRUE(baked->skin().empty());
        const Bounds poseBounds = skinned->worldBounds();
        const Bounds bakedBounds = baked->bounds().transformed(stick->transform().localToWorld());
        EXPECT_TRUE(near(poseBounds.min, bakedBounds.min, 1e-3f) && near(poseBounds.max, bakedBounds.max, 1e-3f));
        skinned->setEnabled(false);
        Object* rigidObject = Object::create("Rigid", stick);
        auto* rigid = rigidObject->addComponent<MeshRenderer>();
        rigid->setMesh(baked);
        rigid->setSharedMaterial(material);
        const Image cpu = draw();
        EXPECT_LT(differing(gpu, cpu), 8) << "of " << gpu.width() * gpu.height();
        EXPECT_EQ(Renderer::instance()->stats().drawCalls, 1);
        Object::destroyImmediate(rigidObject);
    }
}

// More bones than the joint block holds: logged, and the mesh is drawn in its bind pose.
TEST_F(SkinnedDrawTest, TooManyBonesDrawTheBindPose) {
    const Image bind = draw();
    std::vector<Object*> bones{lower, upper};
    std::vector<glm::mat4> poses{glm::mat4(1.f), glm::translate(glm::mat4(1.f), {0.f, -1.f, 0.f})};
    while (bones.size() <= SkinnedMeshRenderer::kMaxJoints) {
        bones.push_back(Object::create("Extra", upper));
        poses.emplace_back(1.f);
    }
    LogCapture log;
    skinned->setBones(bones, poses);
    EXPECT_TRUE(log.contains("drawn in its bind pose"));
    EXPECT_FALSE(skinned->skinsOnGpu());
    upper->transform().setLocalEulerAngles({0.f, 0.f, 70.f});
    EXPECT_LT(differing(bind, draw()), 8);
}
