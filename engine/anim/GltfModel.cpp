// Models from glTF 2.0 files. glTF is right-handed (+x left of a model facing +z); the world
// here is left-handed (+x right), so x is mirrored on the way in, and triangles are turned
// round: glTF's front faces wind counter-clockwise, the ones drawn here clockwise.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Texture.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <map>
#include <optional>
#include <unordered_map>

namespace eng {
namespace {

// The fallbacks of Builder::material(), for a glTF material that names no engine material or whose
// named one does not load. A skinned mesh without a base colour texture gets this one.
constexpr const char* kSkinnedMaterial = "Models/Materials/Avatar";
// Taken for anything with a base colour texture, skinned or not, and for unskinned meshes without
// one.
constexpr const char* kTexturedMaterial = "Models/Materials/Prop";

// What one model may hold, so that a small file cannot ask for gigabytes: the bytes of the file
// and of each file it names, its nodes, the depth of its node tree, the numbers read from all
// its accessors together (each primitive, skin and clip reads its own), and its images' pixels.
constexpr size_t kMaxFileBytes = size_t{64} << 20;
// Checked in buildTree() before any part is made.
constexpr size_t kMaxNodes = 65536;
// The root counts as level 1, so a node on level 64 is still read and one on level 65 fails the
// model.
constexpr int kMaxNodeDepth = 64;
// 2^23 is 8388608 numbers, or 32 MiB once they are floats. A position costs 3 of them, a set of
// four weights 4, a bind matrix 16.
constexpr size_t kMaxValues = size_t{1} << 23;
// Room for two images of the largest size. The product starts from a size_t, so it is not worked
// out in a narrower type.
constexpr size_t kMaxPixels = size_t{2} * Image::kMaxSide * Image::kMaxSide;

// For positions, translations and normals. A scale is not passed through here: mirroring on both
// sides leaves a diagonal matrix as it was.
glm::vec3 mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// The constructor takes w first. A mirror in x keeps the turn about x and reverses those about y
// and z: 90 degrees about +y, which takes +z to +x, becomes 90 degrees about -y, which takes +z to
// -x.
glm::quat mirror(glm::quat q) { return {q.w, q.x, -q.y, -q.z}; }
// s is its own inverse, so (s*a*s)*(s*b*s) equals s*(a*b)*s. That is why each node's local matrix
// and each bind matrix can be mirrored alone and their products still agree. A translation of (2,
// 3, 4) comes out as (-2, 3, 4).
glm::mat4 mirror(const glm::mat4& m) {
    const glm::mat4 s = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f));
    return s * m * s;
}

// Checked access to the model's accessors and buffer views. The Builder keeps one Reader for the
// whole model, because the budget in used and the first error must span all its meshes, skins and
// clips. It only refers to gm, which has to outlive it.
struct Reader {
    const tinygltf::Model& gm;
    std::string error;

    // Returns false so that a caller can fail and return in one statement. Only the first reason
    // is kept: when floats() has already said what is wrong, the broader message of its caller,
    // such as "NORMAL does not match POSITION", is dropped.
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    // The accessor's elements as floats (normalised integers scaled to 0..1), n per element.
    bool floats(int index, int n, std::vector<float>& out) {
        // Emptied first, so that the resize below makes each element anew and therefore zero,
        // whatever the caller's vector held.
        out.clear();
        if (index < 0 || static_cast<size_t>(index) >= gm.accessors.size()) return fail("an accessor index is out of range");
        const tinygltf::Accessor& a = gm.accessors[static_cast<size_t>(index)];
        const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (comps != n) return fail("accessor " + std::to_string(index) + " has " + std::to_string(comps) + " components, not " + std::to_string(n));
        const uint8_t* base = nullptr;
        size_t stride = 0;
        const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        if (csize <= 0) return fail("accessor " + std::to_string(index) + " has an unknown component type");
        // Both checks come before the resize, since count is whatever the file claims. An accessor
        // without a buffer view has no bytes to hold its count against, so there the budget is the
        // only limit on the allocation.
        if (!bytes(index, a, csize * comps, base, stride) || !charge(a.count, n)) return false;
        out.resize(a.count * static_cast<size_t>(n));
        if (!base) return true;  // no buffer view: zeros
        for (size_t i = 0; i < a.count; ++i) {
            const uint8_t* e = base + i * stride;
            for (int c = 0; c < n; ++c) {
                const uint8_t* p = e + static_cast<size_t>(c * csize);
                float v = 0.f;
                switch (a.componentType) {
                // Copied rather than read through a cast pointer: offset and stride come from the
                // file and need not suit a float's alignment.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(*p) / (a.normalized ? 255.f : 1.f); break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: {
                    int8_t b;
                    std::memcpy(&b, p, 1);
                    // The signed range has one more step below zero than above: -128 / 127 is
                    // about -1.008 and is held at -1.
                    v = a.normalized ? std::max(static_cast<float>(b) / 127.f, -1.f) : static_cast<float>(b);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t u;
                    std::memcpy(&u, p, 2);
                    v = static_cast<float>(u) / (a.normalized ? 65535.f : 1.f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t u;
                    std::memcpy(&u, p, 2);
                    // As for bytes: -32768 / 32767 falls just below -1 and is held there.
                    v = a.normalized ? std::max(static_cast<float>(u) / 32767.f, -1.f) : static_cast<float>(u);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t u;
                    std::memcpy(&u, p, 4);
                    // Exact up to 2^24; larger integers are rounded to the nearest float.
                    v = static_cast<float>(u);
                    break;
                }
                default: return fail("accessor " + std::to_string(index) + " has an unsupported component type");
                }
                out[i * static_cast<size_t>(n) + static_cast<size_t>(c)] = v;
            }
        }
        return true;
    }

    // Integer elements (indices, joints), n per element.
    bool uints(int index, int n, std::vector<uint32_t>& out) {
        // Follows the same steps as floats(), but keeps the integers whole: an index above 2^24
        // would not survive a trip through float.
        out.clear();
        if (index < 0 || static_cast<size_t>(index) >= gm.accessors.size()) return fail("an accessor index is out of range");
        const tinygltf::Accessor& a = gm.accessors[static_cast<size_t>(index)];
        const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        if (comps != n) return fail("accessor " + std::to_string(index) + " has the wrong number of components");
        const int csize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        // Signed and float components are refused rather than converted, which leaves component
        // sizes of 1, 2 and 4 bytes for the loop below.
        if (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            return fail("accessor " + std::to_string(index) + " must hold unsigned integers");
        const uint8_t* base = nullptr;
        size_t stride = 0;
        if (!bytes(index, a, csize * comps, base, stride) || !charge(a.count, n)) return false;
        out.assign(a.count * static_cast<size_t>(n), 0u);
        // Without a buffer view the elements stay at the zeros just assigned.
        if (!base) return true;
        for (size_t i = 0; i < a.count; ++i)
            for (int c = 0; c < n; ++c) {
                const uint8_t* p = base + i * stride + static_cast<size_t>(c * csize);
                uint32_t v = 0;
                if (csize == 1) v = *p;
                else if (csize == 2) {
                    uint16_t u;
                    std::memcpy(&u, p, 2);
                    v = u;
                } else std::memcpy(&v, p, 4);
                out[i * static_cast<size_t>(n) + static_cast<size_t>(c)] = v;
            }
        return true;
    }

    // Takes n values for each of count elements from the model's budget.
    bool charge(size_t count, int n) {
        const auto per = static_cast<size_t>(n);
        // Dividing what is left avoids count * per, which could wrap for a huge count. With 8
        // numbers left and 3 per element, 8 / 3 = 2 elements fit and a third is refused. used
        // grows only after this test, so the subtraction cannot go below zero.
        if (count > (kMaxValues - used) / per)
            return fail("its accessors hold more than " + std::to_string(kMaxValues) + " numbers");
        used += count * per;
        return true;
    }

    // The bytes of a buffer view, checked against its buffer; none (and an error) when it
    // reaches past the end.
    bool view(int index, std::string_view& out) {
        if (index < 0 || static_cast<size_t>(index) >= gm.bufferViews.size()) return fail("a buffer view index is out of range");
        const tinygltf::BufferView& v = gm.bufferViews[static_cast<size_t>(index)];
        if (v.buffer < 0 || static_cast<size_t>(v.buffer) >= gm.buffers.size()) return fail("a buffer index is out of range");
        const auto& data = gm.buffers[static_cast<size_t>(v.buffer)].data;
        // Each sum is checked on its own: offsets and lengths near 2^64 must not wrap.
        if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
            return fail("buffer view " + std::to_string(index) + " reaches past the end of its buffer");
        // A view into the model's own buffer, not a copy: it is good only while gm lives and the
        // buffer is unchanged.
        out = std::string_view(reinterpret_cast<const char*>(data.data()) + v.byteOffset, v.byteLength);
        return true;
    }

    // Finds where an accessor's elements start and how far apart they lie, and proves that the
    // last one ends inside the buffer view. base stays null with a true result when the accessor
    // names no view; the callers then answer zeros.
    bool bytes(int index, const tinygltf::Accessor& a, int elementSize, const uint8_t*& base, size_t& stride) {
        base = nullptr;
        const auto element = static_cast<size_t>(elementSize);
        // Elements are tightly packed unless the view gives a stride of its own, where 0 stands
        // for none.
        stride = element;
        if (a.sparse.isSparse) return fail("sparse accessors are not supported");
        if (a.bufferView < 0) return true;
        std::string_view v;
        if (!view(a.bufferView, v)) return false;
        const size_t viewStride = gm.bufferViews[static_cast<size_t>(a.bufferView)].byteStride;
        if (viewStride) stride = viewStride;
        // Elements would overlap otherwise. The test also keeps stride from being 0 in the
        // division below, as an element has at least one byte.
        if (stride < element) return fail("a buffer view's stride is smaller than its elements");
        // stride * (count - 1) + element <= what the view holds past the accessor's offset,
        // without a product or a sum that could wrap.
        const size_t room = a.byteOffset <= v.size() ? v.size() - a.byteOffset : 0;
        // With 12-byte elements 16 apart and a count of 3, the last one ends at 2 * 16 + 12 = 44.
        // For 44 bytes of room (44 - 12) / 16 = 2, which covers count - 1 = 2; for 43 it gives 1
        // and the accessor is refused. The last element needs no padding after it. A count of 0
        // passes with any offset inside the view, and testing it first keeps count - 1 from
        // wrapping.
        if (a.byteOffset > v.size() || (a.count && (element > room || a.count - 1 > (room - element) / stride)))
            return fail("accessor " + std::to_string(index) + " reads past the end of its buffer view");
        base = reinterpret_cast<const uint8_t*>(v.data()) + a.byteOffset;
        return true;
    }

    size_t used = 0;  // numbers read so far
};

// Empty for a missing key as well as for a value of another type, so callers treat both as not
// given.
std::string extraString(const tinygltf::Value& extras, const char* key) {
    if (!extras.IsObject() || !extras.Has(key)) return {};
    const tinygltf::Value& v = extras.Get(key);
    return v.IsString() ? v.Get<std::string>() : std::string();
}

// A value that is not a boolean, such as the number 0, gives the fallback too.
bool extraBool(const tinygltf::Value& extras, const char* key, bool fallback) {
    if (!extras.IsObject() || !extras.Has(key)) return fallback;
    const tinygltf::Value& v = extras.Get(key);
    return v.IsBool() ? v.Get<bool>() : fallback;
}

// Outlines extrude along the normal averaged over every corner at the same place.
void smoothNormals(std::vector<Vertex>& vs) {
    struct Key {
        int x, y, z;
        bool operator<(const Key& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
    };
    // Keyed by position rounded to 1/10000 of a unit, so that corners split for hard edges or uv
    // seams meet again: x = 0.12341 and x = 0.12344 both give 1234. Whole numbers also give the
    // map a strict order, which a comparison with a tolerance would not.
    std::map<Key, glm::vec3> sum;
    auto key = [](const glm::vec3& p) {
        return Key{static_cast<int>(std::lround(p.x * 1e4f)), static_cast<int>(std::lround(p.y * 1e4f)),
                   static_cast<int>(std::lround(p.z * 1e4f))};
    };
    // A new entry starts at zero. The sums must be complete before the second loop reads them.
    for (auto& v : vs) sum[key(v.position)] += v.normal;
    for (auto& v : vs) {
        glm::vec3 n = sum[key(v.position)];
        float len = glm::length(n);
        // At a cube's corner the normals (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), of length
        // 1.732, giving about 0.577 on each axis. Normals that cancel out have no direction to
        // scale, so such a vertex keeps its own.
        v.smoothNormal = len > 1e-6f ? n / len : v.normal;
    }
}

// Turns a parsed model into parts, skinned meshes and clips. Nodes are numbered once, by
// readNode(); meshes, joints and clips then refer to them through m_partOf. It holds references to
// the model and the image bytes, so both must outlive it, and it is meant for a single build(), as
// its counters and caches are not reset.
class Builder {
public:
    Builder(std::string name, const tinygltf::Model& gm, const std::map<int, std::string>* imageBytes)
        : m_name(std::move(name)), m_gm(gm), m_reader{gm, {}}, m_imageBytes(imageBytes) {}

    // The tree goes first, because it fills m_partOf, which the other two steps index. The results
    // are left in the public members below and the returned asset is still empty: fromGltf() moves
    // them in. Null on failure, with the first reason in error.
    std::shared_ptr<ModelAsset> build(std::string* error) {
        auto m = std::make_shared<ModelAsset>();
        if (!buildTree(*m) || !buildMeshes(*m) || !buildClips(*m)) {
            if (error) *error = m_reader.error;
            return nullptr;
        }
        return m;
    }

    ModelAsset::Part root;
    std::string controller;
    std::vector<ModelAsset::SkinnedMesh> skinned;
    std::vector<std::shared_ptr<AnimationClip>> clips;

private:
    bool fail(std::string why) { return m_reader.fail(std::move(why)); }

    // Picks the root nodes and reads the tree beneath them. Nodes that no root leads to keep -1 in
    // m_partOf, which makes the later steps pass over their meshes and channels.
    bool buildTree(ModelAsset&) {
        const auto& nodes = m_gm.nodes;
        std::vector<int> roots;
        if (!m_gm.scenes.empty()) {
            // A default scene that is missing or out of range falls back to the first one.
            size_t scene = m_gm.defaultScene >= 0 && static_cast<size_t>(m_gm.defaultScene) < m_gm.scenes.size()
                               ? static_cast<size_t>(m_gm.defaultScene) : 0;
            roots = m_gm.scenes[scene].nodes;
            controller = extraString(m_gm.scenes[scene].extras, "controller");
        } else {
            // Without scenes, the roots are the nodes that no other node lists as a child. If the
            // nodes form nothing but loops, none is left and the model is refused below.
            std::vector<bool> child(nodes.size(), false);
            for (auto& n : nodes)
                for (int c : n.children)
                    if (c >= 0 && static_cast<size_t>(c) < nodes.size()) child[static_cast<size_t>(c)] = true;
            for (size_t i = 0; i < nodes.size(); ++i)
                if (!child[i]) roots.push_back(static_cast<int>(i));
        }
        // The scene's own controller wins over the one in the asset's extras.
        if (controller.empty()) controller = extraString(m_gm.asset.extras, "controller");
        if (roots.empty()) return fail("the file has no nodes");
        if (nodes.size() > kMaxNodes) return fail("the file has " + std::to_string(nodes.size()) + " nodes, more than " + std::to_string(kMaxNodes));
        m_partOf.assign(nodes.size(), -1);
        m_visiting.assign(nodes.size(), false);
        // A single root becomes the model's root part itself, with part index 0.
        if (roots.size() == 1) {
            if (!readNode(roots[0], root, 1)) return false;
        } else {
            // Several roots: one part named after the file holds them.
            std::string_view n = m_name;
            // "Models/Props/Lamp" gives "Lamp"; a name without either separator is used whole.
            if (size_t s = n.find_last_of("/#"); s != std::string_view::npos) n = n.substr(s + 1);
            root.name = std::string(n);
            // The holding part takes index 0, so the first real node is 1. collect() will meet it
            // first too, and the two numberings have to agree. Its children start at depth 2 for
            // the same reason.
            m_count = 1;
            for (int r : roots) {
                ModelAsset::Part c;
                if (!readNode(r, c, 2)) return false;
                root.children.push_back(std::move(c));
            }
        }
        return true;
    }

    // Parts are built, drawn and freed depth first, so the tree's depth is bounded.
    bool readNode(int index, ModelAsset::Part& p, int depth) {
        if (index < 0 || static_cast<size_t>(index) >= m_gm.nodes.size()) return fail("a node index is out of range");
        if (depth > kMaxNodeDepth) return fail("the node tree is deeper than " + std::to_string(kMaxNodeDepth) + " levels");
        const auto ui = static_cast<size_t>(index);
        // A node has one part index, so it can have one place in the tree. This refuses a node
        // shared by two parents as well as a loop, which would otherwise recurse until the depth
        // limit.
        if (m_visiting[ui] || m_partOf[ui] >= 0) return fail("node " + std::to_string(index) + " is reached twice");
        m_visiting[ui] = true;
        const tinygltf::Node& n = m_gm.nodes[ui];
        // Numbered before its children are read, which makes the order parent first, then each
        // child's whole subtree, as in collect().
        m_partOf[ui] = m_count++;
        // buildClips() forms the same name for an unnamed node, "Node7" for index 7; a track finds
        // its part by name, so the two must change together.
        p.name = n.name.empty() ? "Node" + std::to_string(index) : n.name;
        if (n.matrix.size() == 16) {
            // glTF stores matrices by columns, as glm does. The temporary vector lives until the
            // end of the statement, by which time the values have been copied into the matrix.
            glm::mat4 m = mirror(glm::mat4(glm::make_mat4(std::vector<float>(n.matrix.begin(), n.matrix.end()).data())));
            glm::vec3 skew;
            glm::vec4 persp;
            glm::quat q;
            // A part keeps only scale, rotation and position; any skew or perspective in the
            // matrix is dropped.
            glm::decompose(m, p.scale, q, p.position, skew, persp);
            p.orientation = glm::normalize(q);
        } else {
            if (n.translation.size() == 3)
                p.position = mirror(glm::vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                              static_cast<float>(n.translation[2])));
            p.orientation = glm::quat(1.f, 0.f, 0.f, 0.f);
            // glTF writes a quaternion as x, y, z, w, while the constructor takes w first, hence
            // the index 3 in front.
            if (n.rotation.size() == 4)
                p.orientation = glm::normalize(mirror(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                                                static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
            if (n.scale.size() == 3)
                p.scale = glm::vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
        }
        p.castShadows = extraBool(n.extras, "castShadows", true);
        for (int c : n.children) {
            ModelAsset::Part part;
            if (!readNode(c, part, depth + 1)) return false;
            // Moving parts into a growing vector changes their addresses, so nothing may point at
            // a part until the whole tree stands; buildMeshes() collects its pointers after that.
            p.children.push_back(std::move(part));
        }
        m_visiting[ui] = false;
        return true;
    }

    // What becomes one mesh: the merged primitives of a glTF mesh that share a material and a
    // shadow flag. For a skinned mesh, skin runs parallel to vertices, one entry for each;
    // otherwise it stays empty.
    struct Group {
        std::vector<Vertex> vertices;
        std::vector<SkinWeights> skin;
        std::vector<uint32_t> indices;
        int material = -1;
        bool castShadows = true;
        // Every primitive so far brought a TEXCOORD_1 (the mesh then has a second uv channel).
        bool uv1 = true;
    };

    std::shared_ptr<Material> material(int index, bool skinnedMesh) {
        // The skinned flag belongs to the key because the fallback depends on it: one glTF
        // material used on a skinned and an unskinned mesh may need two results.
        auto key = std::make_pair(index, skinnedMesh);
        if (auto it = m_materials.find(key); it != m_materials.end()) return it->second;
        std::shared_ptr<Material> base;
        int texture = -1;
        if (index >= 0 && static_cast<size_t>(index) < m_gm.materials.size()) {
            const tinygltf::Material& gmat = m_gm.materials[static_cast<size_t>(index)];
            // An engine material named in the extras is used as it stands and shared: neither the
            // file's texture nor anything else is set on it.
            if (auto named = extraString(gmat.extras, "material"); !named.empty()) base = Material::load(named);
            texture = gmat.pbrMetallicRoughness.baseColorTexture.index;
        }
        std::shared_ptr<Material> out = base;
        if (!out) {
            auto fallback = Material::load(texture >= 0 ? kTexturedMaterial : (skinnedMesh ? kSkinnedMaterial : kTexturedMaterial));
            // A copy, so that setting this model's texture does not change the loaded material for
            // its other users.
            if (fallback) out = std::make_shared<Material>(*fallback);
        }
        if (out && !base && texture >= 0)
            if (auto t = this->texture(texture)) out->setTexture("_MainTex", t);
        // A null result is kept as well, so a material that could not be loaded is not tried again
        // for the next mesh.
        m_materials[key] = out;
        return out;
    }

    // Images are decoded here, not by the library: from a checked buffer view, or from the
    // bytes of a file or data URI that the library kept aside (imageBytes). Each is decoded once.
    std::shared_ptr<Texture> texture(int index) {
        if (index < 0 || static_cast<size_t>(index) >= m_gm.textures.size()) return nullptr;
        // Several textures may name one image. The cache goes by image, so they share a single
        // decoded texture.
        int source = m_gm.textures[static_cast<size_t>(index)].source;
        if (source < 0 || static_cast<size_t>(source) >= m_gm.images.size()) return nullptr;
        if (auto it = m_textures.find(source); it != m_textures.end()) return it->second;
        // The entry is made, still null, before decoding. An image that fails therefore stays null
        // in the cache and is warned about once, not for each material that uses it. References
        // into a map stay valid when others are added.
        std::shared_ptr<Texture>& out = m_textures[source];
        const tinygltf::Image& img = m_gm.images[static_cast<size_t>(source)];
        std::string_view encoded;
        std::string why = "it holds no data";
        if (img.bufferView >= 0) {
            // A Reader of its own, because a bad image is only left out with a warning. Its error
            // in m_reader would take the place of the first reason if the model failed later on.
            Reader views{m_gm, {}};
            if (!views.view(img.bufferView, encoded)) why = views.error;
        } else if (m_imageBytes) {
            if (auto it = m_imageBytes->find(source); it != m_imageBytes->end()) encoded = it->second;
        }
        std::optional<Image> decoded = encoded.empty() ? std::nullopt : Image::decode(encoded, &why);
        // m_pixels grows only by images that passed this test, so the subtraction cannot go below
        // zero. An image too large for what is left is dropped, and a smaller one after it can
        // still fit.
        if (decoded && decoded->pixels().size() > kMaxPixels - m_pixels) {
            why = "the model's images hold more than " + std::to_string(kMaxPixels) + " pixels";
            decoded.reset();
        }
        if (!decoded) {
            logWarning("model {}: image {} is left out: {}", m_name, source, why);
            return nullptr;
        }
        m_pixels += decoded->pixels().size();
        out = Texture::fromImage(*decoded, m_name + ":" + (img.name.empty() ? std::to_string(source) : img.name));
        return out;
    }

    // Appends a triangle primitive to the group; false on broken data.
    bool addPrimitive(const tinygltf::Primitive& prim, Group& g, bool skinnedMesh, size_t jointCount) {
        // -1 when the primitive lacks the attribute, and the accessor index otherwise.
        auto attr = [&](const char* name) {
            auto it = prim.attributes.find(name);
            return it == prim.attributes.end() ? -1 : it->second;
        };
        const int pos = attr("POSITION");
        if (pos < 0) return fail("a primitive has no POSITION");
        std::vector<float> p, n, c, uv, uv1, w, smooth;
        std::vector<uint32_t> j, idx;
        if (!m_reader.floats(pos, 3, p)) return false;
        // POSITION sets the vertex count, and each other attribute must match it exactly: the
        // loops below index them all with the same i and check only that i is below count.
        const size_t count = p.size() / 3;
        if (attr("NORMAL") >= 0 && (!m_reader.floats(attr("NORMAL"), 3, n) || n.size() != p.size())) return fail("NORMAL does not match POSITION");
        if (attr("_SMOOTH_NORMAL") >= 0 && (!m_reader.floats(attr("_SMOOTH_NORMAL"), 3, smooth) || smooth.size() != p.size()))
            return fail("_SMOOTH_NORMAL does not match POSITION");
        if (int ci = attr("COLOR_0"); ci >= 0) {
            if (static_cast<size_t>(ci) >= m_gm.accessors.size()) return fail("an accessor index is out of range");
            // The count of components is read here, ahead of floats(), because colours may have 3
            // or 4 and floats() accepts only the number it is told.
            const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m_gm.accessors[static_cast<size_t>(ci)].type));
            if ((comps != 3 && comps != 4) || !m_reader.floats(ci, comps, c) ||
                c.size() != count * static_cast<size_t>(comps))
                return fail("COLOR_0 does not match POSITION");
            // Three-component colours get an alpha of 1, so the code below can step by 4.
            if (comps == 3) {
                std::vector<float> c4;
                for (size_t i = 0; i < count; ++i) c4.insert(c4.end(), {c[i * 3], c[i * 3 + 1], c[i * 3 + 2], 1.f});
                c = std::move(c4);
            }
        }
        if (attr("TEXCOORD_0") >= 0 && (!m_reader.floats(attr("TEXCOORD_0"), 2, uv) || uv.size() != count * 2))
            return fail("TEXCOORD_0 does not match POSITION");
        // The second channel: lightmap coordinates.
        if (attr("TEXCOORD_1") >= 0 && (!m_reader.floats(attr("TEXCOORD_1"), 2, uv1) || uv1.size() != count * 2))
            return fail("TEXCOORD_1 does not match POSITION");
        if (uv1.empty()) g.uv1 = false;
        if (skinnedMesh) {
            if (attr("JOINTS_0") < 0 || attr("WEIGHTS_0") < 0) return fail("a skinned primitive has no JOINTS_0 or WEIGHTS_0");
            if (!m_reader.uints(attr("JOINTS_0"), 4, j) || j.size() != count * 4) return fail("JOINTS_0 does not match POSITION");
            if (!m_reader.floats(attr("WEIGHTS_0"), 4, w) || w.size() != count * 4) return fail("WEIGHTS_0 does not match POSITION");
        }
        if (prim.indices >= 0) {
            if (!m_reader.uints(prim.indices, 1, idx)) return false;
        } else {
            // Without indices the vertices are taken in order, three to a triangle.
            idx.resize(count);
            for (size_t i = 0; i < count; ++i) idx[i] = static_cast<uint32_t>(i);
        }
        glm::vec4 factor(1.f);
        if (prim.material >= 0 && static_cast<size_t>(prim.material) < m_gm.materials.size()) {
            const auto& f = m_gm.materials[static_cast<size_t>(prim.material)].pbrMetallicRoughness.baseColorFactor;
            // The material's colour factor is multiplied into the vertex colours here; material()
            // does not pass it on.
            if (f.size() == 4) factor = glm::vec4(f[0], f[1], f[2], f[3]);
        }
        // (0, 1, 2) becomes (0, 2, 1). This comes before the corners are laid out, so both the
        // flat and the indexed path below get the turned order. Indices past the last full
        // triangle are ignored: of 7, the last one. k + 2 on the left keeps an empty list from
        // wrapping around.
        for (size_t k = 0; k + 2 < idx.size(); k += 3) std::swap(idx[k + 1], idx[k + 2]);
        const bool flat = n.empty();
        // The group may already hold earlier primitives. This primitive's indices count from 0, so
        // each is shifted by first when it is stored.
        const size_t first = g.vertices.size();
        // Without normals every triangle gets its own corners and its face normal.
        const size_t corners = flat ? idx.size() : count;
        for (size_t k = 0; k < corners; ++k) {
            const size_t i = flat ? idx[k] : k;
            // Matters in the flat case, where i comes from the file's indices and is about to be
            // used on p. With normals i is k itself, and the indices are checked further down.
            if (i >= count) return fail("an index is out of range");
            Vertex v;
            v.position = mirror(glm::vec3(p[i * 3], p[i * 3 + 1], p[i * 3 + 2]));
            if (!flat) v.normal = mirror(glm::vec3(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]));
            v.color = (c.empty() ? glm::vec4(1.f) : glm::vec4(c[i * 4], c[i * 4 + 1], c[i * 4 + 2], c[i * 4 + 3])) * factor;
            // glTF counts v down from the top of the image, and the meshes here count it up from
            // the bottom: 0.25 becomes 0.75.
            if (!uv.empty()) v.uv = glm::vec2(uv[i * 2], 1.f - uv[i * 2 + 1]);
            if (!uv1.empty()) v.uv1 = glm::vec2(uv1[i * 2], 1.f - uv1[i * 2 + 1]);
            v.smoothNormal = smooth.empty() ? v.normal : mirror(glm::vec3(smooth[i * 3], smooth[i * 3 + 1], smooth[i * 3 + 2]));
            g.vertices.push_back(v);
            if (skinnedMesh) {
                SkinWeights sw;
                float sum = 0.f;
                for (int q = 0; q < 4; ++q) {
                    uint32_t joint = j[i * 4 + static_cast<size_t>(q)];
                    // Negative weights count as 0, and so does one that is not a number, since
                    // max() keeps its first argument when the comparison fails.
                    float weight = std::max(0.f, w[i * 4 + static_cast<size_t>(q)]);
                    if (weight > 0.f && joint >= jointCount) return fail("a vertex names joint " + std::to_string(joint) + " of " + std::to_string(jointCount));
                    // A joint without weight is replaced by 0, so files may leave any number in
                    // unused slots without failing the range check above.
                    sw.joints[q] = static_cast<uint16_t>(weight > 0.f ? joint : 0);
                    sw.weights[q] = weight;
                    sum += weight;
                }
                // Weights are scaled to add up to 1: (0.5, 0.25, 0, 0) has the sum 0.75 and
                // becomes (2/3, 1/3, 0, 0). A sum of nearly 0 cannot be scaled, so that vertex
                // gets the default weights.
                if (sum > 1e-6f) sw.weights /= sum;
                else sw = SkinWeights{};
                g.skin.push_back(sw);
            }
        }
        if (flat) {
            for (size_t k = 0; k + 2 < corners; k += 3) {
                Vertex* t = &g.vertices[first + k];
                // Taken from positions already mirrored and in turned order. The two reversals
                // cancel, so the normal still points outwards: (0,0,0), (1,0,0), (0,1,0) faces +z
                // in the file and arrives as (0,0,0), (0,1,0), (-1,0,0), whose cross product is
                // (0,0,1).
                glm::vec3 fn = glm::cross(t[1].position - t[0].position, t[2].position - t[0].position);
                float len = glm::length(fn);
                // A triangle without area has no direction of its own and gets straight up,
                // instead of a division by zero.
                fn = len > 1e-12f ? fn / len : glm::vec3(0.f, 1.f, 0.f);
                for (int q = 0; q < 3; ++q) t[q].normal = fn;
            }
            for (size_t k = 0; k + 2 < corners; k += 3)
                g.indices.insert(g.indices.end(), {static_cast<uint32_t>(first + k), static_cast<uint32_t>(first + k + 1),
                                                   static_cast<uint32_t>(first + k + 2)});
        } else {
            for (size_t k = 0; k + 2 < idx.size(); k += 3) {
                // Checked before first is added, against this primitive's own count: an index that
                // is too high could otherwise land on another primitive's vertices.
                if (idx[k] >= count || idx[k + 1] >= count || idx[k + 2] >= count) return fail("an index is out of range");
                g.indices.insert(g.indices.end(), {static_cast<uint32_t>(first + idx[k]), static_cast<uint32_t>(first + idx[k + 1]),
                                                   static_cast<uint32_t>(first + idx[k + 2])});
            }
        }
        return true;
    }

    // Builds the meshes of each node in the scene. Unskinned ones are hung on the node's part,
    // skinned ones are listed in skinned with their joints. A glTF mesh used by two nodes is built
    // twice and charged to the budget both times.
    bool buildMeshes(ModelAsset&) {
        std::vector<ModelAsset::Part*> parts;
        // Pointers in depth-first order, so that parts[m_partOf[ni]] is the part of node ni. They
        // stay good because the tree does not change any more.
        collect(root, parts);
        for (size_t ni = 0; ni < m_gm.nodes.size(); ++ni) {
            const tinygltf::Node& node = m_gm.nodes[ni];
            if (node.mesh < 0 || m_partOf[ni] < 0) continue;
            if (static_cast<size_t>(node.mesh) >= m_gm.meshes.size()) return fail("a mesh index is out of range");
            const tinygltf::Mesh& mesh = m_gm.meshes[static_cast<size_t>(node.mesh)];
            const bool skinnedMesh = node.skin >= 0;
            if (skinnedMesh && static_cast<size_t>(node.skin) >= m_gm.skins.size()) return fail("a skin index is out of range");
            const tinygltf::Skin* skin = skinnedMesh ? &m_gm.skins[static_cast<size_t>(node.skin)] : nullptr;
            // One draw per material: primitives that share one are merged.
            std::vector<Group> groups;
            for (const auto& prim : mesh.primitives) {
                // -1 is a primitive whose mode was not set, which glTF takes as triangles.
                if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) {
                    logWarning("model {}: a primitive of mesh {} is not triangles and is left out", m_name, mesh.name);
                    continue;
                }
                const bool shadows = extraBool(prim.extras, "castShadows", true);
                // A linear search keeps the groups in the order in which the materials first
                // appear, and that order decides which one an unskinned node keeps.
                auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
                    return x.material == prim.material && x.castShadows == shadows;
                });
                if (g == groups.end()) {
                    groups.push_back({});
                    g = groups.end() - 1;
                    g->material = prim.material;
                    g->castShadows = shadows;
                }
                if (!addPrimitive(prim, *g, skinnedMesh, skin ? skin->joints.size() : 0)) return false;
            }
            const int part = m_partOf[ni];
            for (size_t gi = 0; gi < groups.size(); ++gi) {
                Group& g = groups[gi];
                // Happens when the accessors hold no elements; such a group makes no mesh and does
                // not take the node's only slot.
                if (g.vertices.empty()) continue;
                // Has to come before the vertices are moved into the mesh.
                if (smoothFrom(g)) smoothNormals(g.vertices);
                // The first group is named "model:part" and the later ones get their number, as in
                // "model:part:1".
                auto m = std::make_shared<Mesh>(m_name + ":" + parts[static_cast<size_t>(part)]->name + (gi ? ":" + std::to_string(gi) : ""));
                m->set(std::move(g.vertices), std::move(g.indices));
                m->setHasUV1(g.uv1);
                if (!skinnedMesh) {
                    ModelAsset::Part& p = *parts[static_cast<size_t>(part)];
                    // A part holds one mesh, so the first non-empty group takes it. Skinned meshes
                    // have no such limit, because each group gets an entry of its own in skinned.
                    if (p.mesh) {
                        logWarning("model {}: node {} has more than one material; only the first is drawn", m_name, p.name);
                        continue;
                    }
                    p.mesh = m;
                    p.material = material(g.material, false);
                    // Either the node or the primitive can switch the shadow off; neither can
                    // switch it back on against the other.
                    p.castShadows = p.castShadows && g.castShadows;
                    continue;
                }
                m->setSkin(std::move(g.skin));
                ModelAsset::SkinnedMesh s;
                s.node = part;
                s.mesh = m;
                s.material = material(g.material, true);
                s.castShadows = g.castShadows && parts[static_cast<size_t>(part)]->castShadows;
                if (!joints(*skin, s)) return false;
                skinned.push_back(std::move(s));
            }
        }
        return true;
    }

    // True when each vertex's smooth normal equals its normal, so that nothing would be lost by
    // averaging. A single vertex that differs keeps the whole group as it is.
    bool smoothFrom(const Group& g) {
        // Files of our own generator carry them; others get them averaged.
        return std::all_of(g.vertices.begin(), g.vertices.end(), [](const Vertex& v) { return v.smoothNormal == v.normal; });
    }

    // Fills in the joints as part indices and the bind matrices in the same order, which is the
    // order the vertices' joint numbers refer to.
    bool joints(const tinygltf::Skin& skin, ModelAsset::SkinnedMesh& s) {
        if (skin.joints.empty()) return fail("a skin has no joints");
        // Every skinned mesh keeps its own joints and bind matrices.
        if (!m_reader.charge(skin.joints.size(), 16)) return false;
        for (int j : skin.joints) {
            // Unlike an animation channel, a joint outside the scene fails the model: leaving it
            // out would shift the numbers of those after it.
            if (j < 0 || static_cast<size_t>(j) >= m_partOf.size() || m_partOf[static_cast<size_t>(j)] < 0)
                return fail("a joint is not a node of the scene");
            s.joints.push_back(m_partOf[static_cast<size_t>(j)]);
        }
        // A skin without bind matrices keeps the identity, which mirroring would not change.
        s.inverseBind.assign(skin.joints.size(), glm::mat4(1.f));
        if (skin.inverseBindMatrices >= 0) {
            std::vector<float> m;
            if (!m_reader.floats(skin.inverseBindMatrices, 16, m)) return false;
            if (m.size() != skin.joints.size() * 16) return fail("a skin's inverse bind matrices do not match its joints");
            for (size_t i = 0; i < skin.joints.size(); ++i) s.inverseBind[i] = mirror(glm::make_mat4(m.data() + i * 16));
        }
        return true;
    }

    // Makes one clip for each animation. Channels aimed at morph weights or at nodes outside the
    // scene are skipped before their samplers are read, so they cost nothing from the budget;
    // broken data in the remaining ones fails the whole model.
    bool buildClips(ModelAsset&) {
        for (size_t ai = 0; ai < m_gm.animations.size(); ++ai) {
            const tinygltf::Animation& a = m_gm.animations[ai];
            std::vector<AnimationClip::Track> tracks;
            std::unordered_map<int, size_t> trackOf;
            float length = 0.f;
            for (const auto& ch : a.channels) {
                AnimationClip::Channel out;
                if (ch.target_path == "translation") out.path = AnimationClip::Channel::Path::Translation;
                else if (ch.target_path == "rotation") out.path = AnimationClip::Channel::Path::Rotation;
                else if (ch.target_path == "scale") out.path = AnimationClip::Channel::Path::Scale;
                else continue;  // morph weights
                if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m_partOf.size() || m_partOf[static_cast<size_t>(ch.target_node)] < 0)
                    continue;
                if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= a.samplers.size()) return fail("an animation sampler index is out of range");
                const tinygltf::AnimationSampler& smp = a.samplers[static_cast<size_t>(ch.sampler)];
                if (smp.interpolation == "STEP") out.mode = AnimationClip::Channel::Mode::Step;
                else if (smp.interpolation == "CUBICSPLINE") out.mode = AnimationClip::Channel::Mode::CubicSpline;
                else out.mode = AnimationClip::Channel::Mode::Linear;
                if (!m_reader.floats(smp.input, 1, out.times)) return false;
                const int n = out.path == AnimationClip::Channel::Path::Rotation ? 4 : 3;
                std::vector<float> v;
                if (!m_reader.floats(smp.output, n, v)) return false;
                // A cubic spline stores three values per key: the in-tangent, the value and the
                // out-tangent. Two rotation keys then need 2 * 3 * 4 = 24 numbers, which become 6
                // entries in values.
                const size_t per = out.mode == AnimationClip::Channel::Mode::CubicSpline ? 3 : 1;
                if (v.size() != out.times.size() * per * static_cast<size_t>(n) || out.times.empty())
                    return fail("animation " + a.name + ": a sampler's outputs do not match its times");
                // Equal neighbouring times pass. The order also makes the last time the largest,
                // which the length below relies on.
                if (!std::is_sorted(out.times.begin(), out.times.end())) return fail("animation " + a.name + ": key times go backwards");
                for (size_t i = 0; i < v.size() / static_cast<size_t>(n); ++i) {
                    const float* e = v.data() + i * static_cast<size_t>(n);
                    // The same mirroring as for the nodes, written out on x, y, z, w. It only
                    // flips signs, so it holds for a spline's tangents as well as for its values.
                    if (n == 4) out.values.emplace_back(e[0], -e[1], -e[2], e[3]);
                    else if (out.path == AnimationClip::Channel::Path::Translation) out.values.emplace_back(-e[0], e[1], e[2], 0.f);
                    else out.values.emplace_back(e[0], e[1], e[2], 0.f);
                }
                // The clip lasts as long as its longest channel.
                length = std::max(length, out.times.back());
                const std::string& part = m_gm.nodes[static_cast<size_t>(ch.target_node)].name.empty()
                                              ? "Node" + std::to_string(ch.target_node) : m_gm.nodes[static_cast<size_t>(ch.target_node)].name;
                // Keyed by node and not by name, so the translation, rotation and scale of one
                // node share a track, and two nodes of the same name still get one each.
                auto it = trackOf.find(ch.target_node);
                if (it == trackOf.end()) {
                    it = trackOf.emplace(ch.target_node, tracks.size()).first;
                    tracks.push_back({});
                    tracks.back().part = part;
                }
                tracks[it->second].channels.push_back(std::move(out));
            }
            std::string clipName = a.name.empty() ? m_name + "#" + std::to_string(ai) : a.name;
            std::string rootPart = extraString(a.extras, "root");
            // A pose with a single key at time 0, or a clip with no channels left, would have
            // length 0; it gets a thirtieth of a second instead.
            clips.push_back(AnimationClip::make(std::move(clipName), length > 0.f ? length : 1.f / 30.f, extraBool(a.extras, "loop", false),
                                                std::move(tracks), extraBool(a.extras, "rootMotion", false),
                                                rootPart.empty() ? "Hips" : rootPart));
        }
        return true;
    }

    // Parent first, then each child's subtree. This must stay the order in which readNode() hands
    // out its numbers. The pointers are valid only while no children are added or moved.
    static void collect(ModelAsset::Part& p, std::vector<ModelAsset::Part*>& out) {
        out.push_back(&p);
        for (auto& c : p.children) collect(c, out);
    }

    std::string m_name;
    const tinygltf::Model& m_gm;
    Reader m_reader;
    std::vector<int> m_partOf;  // node -> depth-first part index
    std::vector<bool> m_visiting;
    int m_count = 0;
    std::map<std::pair<int, bool>, std::shared_ptr<Material>> m_materials;
    const std::map<int, std::string>* m_imageBytes;
    std::map<int, std::shared_ptr<Texture>> m_textures;
    size_t m_pixels = 0;
};

namespace fs = std::filesystem;

// A file of at most kMaxFileBytes; none (and why) otherwise. Only a regular file is opened: a
// named pipe or a device could block or never end.
std::optional<std::string> readBounded(const std::string& path, std::string& why) {
    // The overloads that take an error code are used, so a path that cannot be examined gives a
    // reason and not an exception.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = path + " is not a file";
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(path, ec);
    // ec is tested first, because the size means nothing after an error. A file of exactly the
    // limit is accepted.
    if (ec || size > kMaxFileBytes) {
        why = ec ? path + " cannot be read" : path + " is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream in(path, std::ios::binary);
    // Also fails when the file could not be opened or has become shorter since its size was taken.
    // If it has grown, only the first size bytes are read, so the limit holds either way.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        why = path + " cannot be read";
        return std::nullopt;
    }
    return bytes;
}

// The library's access to the files a .gltf names, bounded the same way.
bool fileExists(const std::string& path, void*) {
    // A folder, a pipe or a path that cannot be examined counts as not there.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}
// Paths are passed on as written, with no expansion of ~ or of variables.
std::string samePath(const std::string& path, void*) { return path; }
bool readWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path, void*) {
    std::string why;
    std::optional<std::string> bytes = readBounded(path, why);
    if (!bytes) {
        // Added to the text instead of replacing it, as the library may already have messages
        // there; firstLine() later picks the first.
        if (err) *err += why + "\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}
// The library's set of callbacks includes one for writing; loading has no use for it, so it
// refuses.
bool writeNothing(std::string* err, const std::string& path, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are not written: " + path + "\n";
    return false;
}

// Keeps an image's encoded bytes for the builder, which decodes them. An image in a buffer view
// is left alone here: the library hands it over from offsets it has not checked, and the
// builder reads it from the checked view instead.
bool keepImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int, const unsigned char* bytes,
               int size, void* kept) {
    // True even when nothing is kept, so a missing image does not stop the model from loading;
    // texture() finds no bytes for it later and leaves it out with a warning. What is kept is
    // copied under the image's index, which is the key texture() looks up.
    if (image->bufferView >= 0 || !bytes || size <= 0) return true;
    (*static_cast<std::map<int, std::string>*>(kept))[index].assign(reinterpret_cast<const char*>(bytes),
                                                                     static_cast<size_t>(size));
    return true;
}

// The JSON text of a file: a whole .gltf, or the first chunk of a .glb as far as the file holds
// it (a broken header is the library's to refuse).
std::string_view jsonText(std::string_view file, bool binary) {
    if (!binary) return file;
    // A .glb starts with a 12-byte header, then the first chunk's length (4 bytes) and type (4
    // bytes), so the JSON begins at byte 20.
    if (file.size() < 20) return {};
    uint32_t length = 0;
    // The length is little-endian, so the bytes are taken from the last to the first: 2C 01 00 00
    // gives 0x12C = 300. This does not depend on the byte order of the machine.
    for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(file[12 + static_cast<size_t>(i)]);
    return file.substr(20, std::min<size_t>(length, file.size() - 20));
}

// The library's messages gather one line per fault: the log gets the first of them, cut short.
std::string firstLine(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    // The result is at most 160 bytes: 157 of the text and three dots. Text without a line break
    // is taken whole up to there.
    if (line.size() > 160) line = line.substr(0, 157) + "...";
    return line;
}

} // namespace

// Reads the file within its limits, checks the JSON's depth, lets the library parse it, then has a
// Builder make the parts. Returns null on failure and writes the reason to error if one is given;
// on success error is left untouched.
std::shared_ptr<ModelAsset> ModelAsset::fromGltf(std::string name, const std::string& path, std::string* error) {
    std::string why;
    // No exception of the library's or ours (an allocation that fails) leaves: it is the reason.
    auto read = [&]() -> std::shared_ptr<ModelAsset> {
        std::optional<std::string> file = readBounded(path, why);
        if (!file) return nullptr;
        // Decided by the ending of the name alone; any other ending is read as JSON text.
        const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
        // The library's JSON reader recurses once per level: deeper files are refused first.
        if (jsonNestingDepth(jsonText(*file, binary)) > kJsonMaxDepth) {
            why = "its JSON is nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
            return nullptr;
        }
        tinygltf::TinyGLTF loader;
        loader.SetFsCallbacks({&fileExists, &samePath, &readWhole, &writeNothing, nullptr});
        std::map<int, std::string> images;
        // Both the file callbacks and this one must be set before loading. images has to live
        // until build() is done, because the Builder decodes from it.
        loader.SetImageLoader(&keepImage, &images);
        tinygltf::Model gm;
        std::string err, warn;
        const std::string folder = fs::path(path).parent_path().string();
        // The folder is where the names inside the file are looked up. The size was limited by
        // readBounded(), so it fits the narrower type.
        const bool ok = binary ? loader.LoadBinaryFromMemory(&gm, &err, &warn, reinterpret_cast<const unsigned char*>(file->data()),
                                                             static_cast<unsigned>(file->size()), folder)
                               : loader.LoadASCIIFromString(&gm, &err, &warn, file->data(), static_cast<unsigned>(file->size()), folder);
        // The parsed model has its own copies by now, so the file's bytes are freed before the
        // meshes and images take up memory.
        file.reset();
        if (!ok) {
            why = firstLine(err);
            return nullptr;
        }
        if (!warn.empty()) logWarning("model {}: {}", name, firstLine(warn));
        // Takes a copy of the name, which is still needed here for the asset.
        Builder b(name, gm, &images);
        auto m = b.build(&why);
        if (!m) return nullptr;
        m->m_name = std::move(name);
        m->m_root = std::move(b.root);
        m->m_controller = std::move(b.controller);
        m->m_skinned = std::move(b.skinned);
        m->m_clips = std::move(b.clips);
        return m;
    };
    std::shared_ptr<ModelAsset> m;
    try {
        m = read();
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "the file could not be read";
    }
    // The library can fail without a message; the caller still gets a reason then.
    if (!m && error) *error = why.empty() ? "not a glTF file" : why;
    return m;
}

} // namespace eng
