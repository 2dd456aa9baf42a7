// Makes the skinned glTF characters from the low-poly models and their clips.
//   make_models <data folder> <output folder> <model name>...
// Each model "<name>.model" becomes "<output>/<name>.glb": its parts become the nodes, each part
// one joint; the shapes of the parts make one skinned mesh (per material and shadow setting;
// each vertex follows its part alone, so the model keeps its rigid look), while a part with a
// material of its own keeps a rigid mesh; the clips of the model's controller become its
// animations, sampled on the model's own rest pose.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Transform.h"
#include "engine/resource/Resources.h"

#include <tiny_gltf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace fs = std::filesystem;
using eng::AnimationClip;
using eng::ModelAsset;

namespace {

// Seconds between the samples of a clip that is not stepped.
constexpr float kSampleStep = 1.f / 30.f;

// glTF is right-handed: x is mirrored and triangles turned round (see engine/anim/GltfModel.cpp).
glm::vec3 mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps the turn about x and reverses the turns about y and z: 90 degrees about y
// become -90, while 90 degrees about x stay as they are.
glm::quat mirror(glm::quat q) { return {q.w, q.x, -q.y, -q.z}; }
// The mirror is its own inverse, so mirroring a product equals the product of the mirrored
// matrices, and mirroring an inverse equals the inverse of the mirrored matrix. The skin's bind
// matrices rely on this. A pure scale passes through unchanged, which is why scales are written
// without mirroring.
glm::mat4 mirror(const glm::mat4& m) {
    const glm::mat4 s = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f));
    return s * m * s;
}

// The explicit quaternion takes precedence; the Euler angles in degrees are used only without one.
glm::quat orientation(const ModelAsset::Part& p) { return p.orientation ? *p.orientation : eng::eulerDegrees(p.rotation); }

glm::mat4 localMatrix(const ModelAsset::Part& p) {
    return glm::translate(glm::mat4(1.f), p.position) * glm::mat4_cast(orientation(p)) * glm::scale(glm::mat4(1.f), p.scale);
}

// A part's position in the flat list is also its node index and its joint index in the output, so
// the list must not be reordered or filtered. `part` points into the model, which has to outlive
// the list. `parent` is -1 for the root.
struct Flat {
    const ModelAsset::Part* part;
    int parent;
    glm::mat4 world;
};

// Depth first, parent before children: a root with children A and B, where A has a child C, gives
// root 0, A 1, C 2, B 3. `self` is taken before the push, when the size is exactly the index the
// new entry will get.
void flatten(const ModelAsset::Part& p, int parent, const glm::mat4& parentWorld, std::vector<Flat>& out) {
    const glm::mat4 w = parentWorld * localMatrix(p);
    const int self = static_cast<int>(out.size());
    out.push_back({&p, parent, w});
    for (auto& c : p.children) flatten(c, self, w, out);
}

// Collects everything in one glTF model with a single binary buffer. The accessor calls append to
// buffer 0, and the indices they return stay valid because nothing is ever removed.
class Writer {
public:
    tinygltf::Model gm;

    Writer() {
        gm.asset.version = "2.0";
        gm.asset.generator = "make_models";
        gm.buffers.emplace_back();
    }

    // Appends the data to the buffer, describes it with a view and an accessor of its own, and
    // returns the accessor's index. T must match componentType and type, as the bytes are copied
    // unchanged. A target of 0 leaves the view without one, as for bind matrices and animation
    // data, which are neither vertices nor indices.
    template <typename T>
    int accessor(const std::vector<T>& data, int componentType, int type, int target, bool minMax = false) {
        // glTF wants the data aligned to its component size, and four bytes suffice for the
        // floats, 32-bit and 16-bit integers used here. A buffer of 10 bytes would be padded to
        // 12.
        auto& buf = gm.buffers[0].data;
        while (buf.size() % 4) buf.push_back(0);
        tinygltf::BufferView v;
        v.buffer = 0;
        // Must be read after the padding and before the insert, or the view would start at the
        // wrong byte.
        v.byteOffset = buf.size();
        v.byteLength = data.size() * sizeof(T);
        if (target) v.target = target;
        const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
        buf.insert(buf.end(), bytes, bytes + v.byteLength);
        gm.bufferViews.push_back(v);
        tinygltf::Accessor a;
        a.bufferView = static_cast<int>(gm.bufferViews.size() - 1);
        a.componentType = componentType;
        a.type = type;
        const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type));
        // Counts elements from the byte size: 10 vec3 are 120 bytes, divided by 3 components of 4
        // bytes, which gives 10. For the joints it is 8 bytes over 4 components of 2 bytes, one
        // element per vertex.
        a.count = data.size() * sizeof(T) / (static_cast<size_t>(comps) * static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(componentType))));
        // glTF demands these limits for positions and for animation input times, so the callers
        // ask for them just there. The start values lie far outside, so the first element replaces
        // them.
        if (minMax && componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            const auto* f = reinterpret_cast<const float*>(data.data());
            a.minValues.assign(static_cast<size_t>(comps), 1e30);
            a.maxValues.assign(static_cast<size_t>(comps), -1e30);
            for (size_t i = 0; i < a.count; ++i)
                for (int c = 0; c < comps; ++c) {
                    const double x = f[i * static_cast<size_t>(comps) + static_cast<size_t>(c)];
                    a.minValues[static_cast<size_t>(c)] = std::min(a.minValues[static_cast<size_t>(c)], x);
                    a.maxValues[static_cast<size_t>(c)] = std::max(a.maxValues[static_cast<size_t>(c)], x);
                }
        }
        gm.accessors.push_back(a);
        return static_cast<int>(gm.accessors.size() - 1);
    }
};

// One primitive of the skinned mesh in the making. The vertex arrays run in parallel, with one
// entry each per vertex, and the indices count from the start of this group.
struct Group {
    std::string material;
    bool castShadows = true;
    std::vector<glm::vec3> pos, normal, smooth;
    std::vector<glm::vec4> color, weights;
    std::vector<glm::vec2> uv;
    std::vector<glm::u16vec4> joints;
    std::vector<uint32_t> indices;
};

int addMaterial(Writer& w, const std::string& material) {
    tinygltf::Material mat;
    mat.name = material.empty() ? "Default" : material;
    if (!material.empty()) mat.extras = tinygltf::Value(tinygltf::Value::Object{{"material", tinygltf::Value(material)}});
    w.gm.materials.push_back(mat);
    return static_cast<int>(w.gm.materials.size() - 1);
}

// A part's own mesh in its own space, not skinned.
int rigidMesh(Writer& w, const ModelAsset::Part& p, const std::string& material) {
    // Vertices are only mirrored here, not moved into model space: the node that holds the mesh
    // already carries the part's placement.
    std::vector<glm::vec3> pos, normal, smooth;
    std::vector<glm::vec4> color;
    std::vector<glm::vec2> uv;
    for (const eng::Vertex& v : p.mesh->vertices()) {
        pos.push_back(mirror(v.position));
        normal.push_back(mirror(v.normal));
        smooth.push_back(mirror(v.smoothNormal));
        color.push_back(v.color);
        // v is turned over because glTF counts it from the top of the image: 0.25 becomes 0.75.
        uv.emplace_back(v.uv.x, 1.f - v.uv.y);
    }
    std::vector<uint32_t> indices;
    const auto& idx = p.mesh->indices();
    // Mirroring x reverses the winding, so the last two corners are swapped: (0, 1, 2) becomes (0,
    // 2, 1). Leftover indices that make no full triangle are dropped.
    for (size_t k = 0; k + 2 < idx.size(); k += 3) indices.insert(indices.end(), {idx[k], idx[k + 2], idx[k + 1]});
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = addMaterial(w, material);
    prim.attributes["POSITION"] = w.accessor(pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
    prim.attributes["NORMAL"] = w.accessor(normal, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    // The leading underscore is what glTF requires for attributes outside its own set.
    prim.attributes["_SMOOTH_NORMAL"] = w.accessor(smooth, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["COLOR_0"] = w.accessor(color, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.attributes["TEXCOORD_0"] = w.accessor(uv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
    prim.indices = w.accessor(indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    tinygltf::Mesh mesh;
    mesh.name = p.name;
    mesh.primitives.push_back(std::move(prim));
    w.gm.meshes.push_back(std::move(mesh));
    return static_cast<int>(w.gm.meshes.size() - 1);
}

// Order matters: the nodes come first, since skin, meshes and animations all refer to them by
// index. The file is written last, so a model that fails to load or parse leaves no output behind.
bool convert(const std::string& name, const fs::path& out) {
    auto text = eng::Resources::loadText(name, {".model"});
    if (!text) return false;
    std::string why;
    auto model = ModelAsset::parse(name, *text, &why);
    if (!model) {
        std::fprintf(stderr, "make_models: %s: %s\n", name.c_str(), why.c_str());
        return false;
    }
    std::vector<Flat> parts;
    flatten(model->root(), -1, glm::mat4(1.f), parts);

    Writer w;
    tinygltf::Scene scene;
    // Nodes are pushed in the order of `parts`, so node i is part i.
    for (size_t i = 0; i < parts.size(); ++i) {
        const ModelAsset::Part& p = *parts[i].part;
        tinygltf::Node n;
        n.name = p.name;
        const glm::vec3 t = mirror(p.position);
        const glm::quat q = mirror(orientation(p));
        n.translation = {t.x, t.y, t.z};
        n.rotation = {q.x, q.y, q.z, q.w};
        n.scale = {p.scale.x, p.scale.y, p.scale.z};
        if (!p.castShadows) n.extras = tinygltf::Value(tinygltf::Value::Object{{"castShadows", tinygltf::Value(false)}});
        w.gm.nodes.push_back(n);
        // The parent's node already exists, because flatten lists parents first.
        if (parts[i].parent >= 0) w.gm.nodes[static_cast<size_t>(parts[i].parent)].children.push_back(static_cast<int>(i));
    }
    scene.nodes = {0};
    if (!model->controller().empty())
        scene.extras = tinygltf::Value(tinygltf::Value::Object{{"controller", tinygltf::Value(model->controller())}});

    // The skin: every part a joint, bound where it rests.
    tinygltf::Skin skin;
    skin.name = "Parts";
    // The skeleton root is node 0, the model's root part.
    skin.skeleton = 0;
    std::vector<glm::mat4> ibm;
    for (size_t i = 0; i < parts.size(); ++i) {
        skin.joints.push_back(static_cast<int>(i));
        // The skinned vertices are stored in model space at rest, and this matrix takes them back
        // into the part's space. At rest it cancels the joint's own world matrix, so each vertex
        // stays where it was put.
        ibm.push_back(mirror(glm::inverse(parts[i].world)));
    }
    // The matrices must be in the same order as skin.joints, which the shared loop ensures.
    skin.inverseBindMatrices = w.accessor(ibm, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 0);
    w.gm.skins.push_back(skin);

    // A part with a material of its own (a weapon built into the model) stays a rigid mesh on
    // its node, where the game finds its renderer; the others make the skinned meshes.
    std::string modelMaterial;
    // The text is parsed a second time as plain JSON, just for the model-wide material. If there
    // is none, the name stays empty and matches the parts without a material.
    if (auto j = nlohmann::json::parse(*text, nullptr, false); j.is_object() && j.contains("material") && j["material"].is_string())
        modelMaterial = j["material"].get<std::string>();
    std::vector<Group> groups;
    for (size_t i = 0; i < parts.size(); ++i) {
        const ModelAsset::Part& p = *parts[i].part;
        if (!p.mesh) continue;
        const std::string mat = p.material ? p.material->name() : std::string();
        // Any difference from the model's material counts, so a part with no material in a model
        // that names one also becomes a rigid mesh.
        if (mat != modelMaterial) {
            w.gm.nodes[i].mesh = rigidMesh(w, p, mat);
            continue;
        }
        // Parts that get this far share the model's material, so the shadow setting alone tells
        // groups apart and there are at most two.
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.material == mat && x.castShadows == p.castShadows; });
        if (g == groups.end()) {
            groups.push_back({});
            g = groups.end() - 1;
            g->material = mat;
            g->castShadows = p.castShadows;
        }
        const glm::mat4 m = parts[i].world;
        // Normals need the inverse transpose to stay perpendicular under uneven scale: with a
        // scale of (2, 1, 1) their x is halved, not doubled. The length changes too, hence the
        // normalizing below.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
        // Must be taken before this part's vertices are pushed. If the group already holds 24
        // vertices, the part's index 3 has to become 27.
        const auto first = static_cast<uint32_t>(g->pos.size());
        for (const eng::Vertex& v : p.mesh->vertices()) {
            g->pos.push_back(mirror(glm::vec3(m * glm::vec4(v.position, 1.f))));
            g->normal.push_back(mirror(glm::normalize(nm * v.normal)));
            g->smooth.push_back(mirror(glm::normalize(nm * v.smoothNormal)));
            g->color.push_back(v.color);
            g->uv.emplace_back(v.uv.x, 1.f - v.uv.y);
            // The part index serves as joint index because joint i is node i. All the weight goes
            // to that one joint, and the other three slots are unused.
            g->joints.emplace_back(static_cast<uint16_t>(i), 0, 0, 0);
            g->weights.emplace_back(1.f, 0.f, 0.f, 0.f);
        }
        // Clockwise front faces here, counter-clockwise in glTF.
        const auto& idx = p.mesh->indices();
        for (size_t k = 0; k + 2 < idx.size(); k += 3) g->indices.insert(g->indices.end(), {first + idx[k], first + idx[k + 2], first + idx[k + 1]});
    }
    // A model whose parts with a mesh all keep their own material has no groups and gets no
    // skinned mesh.
    if (!groups.empty()) {
        tinygltf::Mesh mesh;
        mesh.name = parts[0].part->name + "Skin";
        for (Group& g : groups) {
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            prim.material = addMaterial(w, g.material);
            prim.attributes["POSITION"] = w.accessor(g.pos, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
            prim.attributes["NORMAL"] = w.accessor(g.normal, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["_SMOOTH_NORMAL"] = w.accessor(g.smooth, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["COLOR_0"] = w.accessor(g.color, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["TEXCOORD_0"] = w.accessor(g.uv, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["JOINTS_0"] = w.accessor(g.joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.attributes["WEIGHTS_0"] = w.accessor(g.weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            prim.indices = w.accessor(g.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            if (!g.castShadows) prim.extras = tinygltf::Value(tinygltf::Value::Object{{"castShadows", tinygltf::Value(false)}});
            mesh.primitives.push_back(std::move(prim));
        }
        w.gm.meshes.push_back(std::move(mesh));
        // The skinned mesh sits on a node of its own below the root part.
        tinygltf::Node holder;
        holder.name = parts[0].part->name + "Skin";
        holder.mesh = static_cast<int>(w.gm.meshes.size() - 1);
        holder.skin = 0;
        // Added after all the parts, so their node indices do not shift and the holder is not a
        // joint.
        w.gm.nodes.push_back(holder);
        w.gm.nodes[0].children.push_back(static_cast<int>(w.gm.nodes.size() - 1));
    }

    // The controller's clips, sampled on this model's rest pose.
    std::map<std::string, int> nodeOf;
    // emplace keeps the first entry, so with duplicate names the clip tracks drive the part that
    // comes first in the flat list.
    for (size_t i = 0; i < parts.size(); ++i) nodeOf.emplace(parts[i].part->name, static_cast<int>(i));
    // Several states may use the same clip; the set writes it once and gives a stable, sorted
    // order.
    std::set<std::string> clipNames;
    if (!model->controller().empty())
        if (auto ctrl = eng::AnimatorController::load(model->controller()))
            for (auto& s : ctrl->states())
                if (s.clip) clipNames.insert(s.clip->name());
    for (const std::string& clipName : clipNames) {
        auto clip = AnimationClip::load(clipName);
        if (!clip) continue;
        tinygltf::Animation anim;
        anim.name = clipName;
        // glTF has no fields for looping or root motion, so they travel as extras of the
        // animation.
        tinygltf::Value::Object extras{{"loop", tinygltf::Value(clip->loop())}, {"rootMotion", tinygltf::Value(clip->rootMotion())}};
        if (clip->rootTrack() >= 0)
            extras["root"] = tinygltf::Value(clip->tracks()[static_cast<size_t>(clip->rootTrack())].part);
        anim.extras = tinygltf::Value(extras);
        const bool step = clip->interpolation() == AnimationClip::Interpolation::Step;
        for (size_t ti = 0; ti < clip->tracks().size(); ++ti) {
            const AnimationClip::Track& track = clip->tracks()[ti];
            auto node = nodeOf.find(track.part);
            // A clip can have tracks for parts this model lacks; those are left out.
            if (node == nodeOf.end()) continue;
            const ModelAsset::Part& part = *parts[static_cast<size_t>(node->second)].part;
            // The rest pose comes from this model, not the clip, so the same clip gives different
            // keys for models of different proportions.
            const eng::PartPose rest{part.position, orientation(part), part.scale};
            // Sorted and free of duplicates, as glTF input times must be strictly increasing. The
            // key times of all three properties are merged because one list serves them all.
            std::set<float> times;
            for (auto* keys : {&track.position, &track.rotation, &track.scale})
                for (auto& k : *keys) times.insert(k.time);
            times.insert(0.f);
            // A stepped clip needs only its own keys, as the value holds between them. Others get
            // extra samples, 1/30 of a second apart, so that linear playback follows the clip's
            // curve closely. The length is added by itself because the summed steps need not land
            // on it.
            if (!step) {
                for (float t = 0.f; t < clip->length(); t += kSampleStep) times.insert(t);
                times.insert(clip->length());
            }
            std::vector<float> input(times.begin(), times.end());
            std::vector<glm::vec3> tr, sc;
            std::vector<glm::vec4> ro;
            // Travel is added for just one track, and only if the clip has root motion.
            const bool root = static_cast<int>(ti) == clip->rootTrack() && clip->rootMotion();
            for (float t : input) {
                eng::PartPose pose = clip->sample(ti, t, rest);
                // The travel goes back into the root's keys; the animator takes it out again.
                if (root) pose.position += clip->rootTravel(0.f, t);
                tr.push_back(mirror(pose.position));
                const glm::quat q = mirror(glm::normalize(pose.rotation));
                // glTF stores a quaternion as x, y, z, w, while the glm constructor used in mirror
                // takes w first.
                ro.emplace_back(q.x, q.y, q.z, q.w);
                sc.push_back(pose.scale);
            }
            // One time list is shared by up to three samplers of this track, so tr, ro and sc must
            // each have exactly one entry per time.
            const int in = w.accessor(input, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0, true);
            auto channel = [&](const char* path, int output) {
                tinygltf::AnimationSampler s;
                s.input = in;
                s.output = output;
                s.interpolation = step ? "STEP" : "LINEAR";
                anim.samplers.push_back(s);
                tinygltf::AnimationChannel c;
                // Sampler indices count within this animation, not the whole file.
                c.sampler = static_cast<int>(anim.samplers.size() - 1);
                c.target_node = node->second;
                c.target_path = path;
                anim.channels.push_back(c);
            };
            // Only properties the clip has keys for get a channel; the others stay at the node's
            // rest value.
            if (!track.position.empty()) channel("translation", w.accessor(tr, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 0));
            if (!track.rotation.empty()) channel("rotation", w.accessor(ro, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 0));
            if (!track.scale.empty()) channel("scale", w.accessor(sc, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 0));
        }
        w.gm.animations.push_back(std::move(anim));
    }
    w.gm.scenes.push_back(scene);
    w.gm.defaultScene = 0;

    fs::create_directories(out.parent_path());
    // Written beside the target and renamed at the end, so a failed write does not damage a file
    // that is already there.
    const fs::path tmp = out.string() + ".tmp";
    tinygltf::TinyGLTF gltf;
    // The flags are: images not embedded, buffers embedded, no pretty printing, binary output. The
    // last must be set explicitly, as the name ends in ".tmp" and not ".glb".
    if (!gltf.WriteGltfSceneToFile(&w.gm, tmp.string(), false, true, false, true)) {
        std::fprintf(stderr, "make_models: cannot write %s\n", tmp.string().c_str());
        return false;
    }
    // With an error code the rename reports a failure instead of throwing, so the remaining models
    // are still converted.
    std::error_code ec;
    fs::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "make_models: cannot write %s: %s\n", out.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_models <data folder> <output folder> <model name>...\n");
        return 2;
    }
    eng::Paths::setDataFolder(argv[1]);
    const fs::path outDir = argv[2];
    int failed = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        // The name may contain folders, which are repeated below the output folder:
        // "Models/Player" gives "Models/Player.glb". A failed model is counted and the loop goes
        // on.
        if (!convert(name, outDir / (name + ".glb"))) ++failed;
    }
    return failed ? 1 : 0;
}
