// bake_lightmaps: bakes the lightmaps of scene templates through their renderers' lightmap uvs
// (see README.md).
#include "devtools/lightmaps/Baker.h"
#include "engine/anim/ModelAsset.h"
#include "engine/base/Paths.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/LightmapUV.h"
#include "engine/gfx/Mesh.h"
#include "engine/object/Transform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// A plain number fills all three axes, so 0.5 becomes (0.5, 0.5, 0.5). A value that is neither a
// number nor an array of exactly three gives the fallback; an array of three that holds something
// other than numbers makes get<float> throw.
glm::vec3 vec3Of(const nlohmann::json& j, glm::vec3 fallback) {
    if (j.is_number()) return glm::vec3(j.get<float>());
    if (!j.is_array() || j.size() != 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Applied to a point from right to left: scale, then rotation, then translation. Template nodes
// and model parts both go through here, so their matrices can be multiplied into one chain.
glm::mat4 placement(const glm::vec3& pos, const glm::quat& rot, const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.f), pos) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.f), scale);
}

// A missing key leaves its part of the matrix neutral. The scale falls back to one, since a zero
// would collapse the node and all below it. The rotation is read as Euler angles in degrees.
glm::mat4 nodeMatrix(const nlohmann::json& node) {
    glm::vec3 pos = node.contains("position") ? vec3Of(node["position"], glm::vec3(0.f)) : glm::vec3(0.f);
    glm::vec3 rot = node.contains("rotation") ? vec3Of(node["rotation"], glm::vec3(0.f)) : glm::vec3(0.f);
    glm::vec3 scale = node.contains("scale") ? vec3Of(node["scale"], glm::vec3(1.f)) : glm::vec3(1.f);
    return placement(pos, eng::eulerDegrees(rot), scale);
}

// A renderer a template names by path ("Room/PlayerRoom"): template children by name, then the
// parts a Model component builds below its object. Its mesh and world matrix, or no mesh.
struct Found {
    std::shared_ptr<eng::Mesh> mesh;
    glm::mat4 world{1.f};
};
// Works in two phases: names are matched against template children for as long as they fit, and
// the names left over are matched against the parts of the Model on the last node reached. The
// matrix is multiplied along the way, so it carries over from one phase to the next.
Found findRenderer(const nlohmann::json& root, const std::string& path) {
    std::vector<std::string> names;
    // Empty pieces are dropped, so "Room//PlayerRoom/" gives the same two names as
    // "Room/PlayerRoom".
    for (size_t at = 0; at <= path.size();) {
        size_t next = path.find('/', at);
        if (next == std::string::npos) next = path.size();
        if (next > at) names.push_back(path.substr(at, next - at));
        at = next + 1;
    }
    const nlohmann::json* node = &root;
    // The path does not name the root, yet the root's own placement counts in the world matrix, so
    // it is the start value.
    glm::mat4 m = nodeMatrix(root);
    size_t i = 0;
    for (; i < names.size(); ++i) {
        const nlohmann::json* child = nullptr;
        // Among children of the same name the last one wins, because the loop does not stop at a
        // match.
        if (node->contains("children"))
            for (auto& c : (*node)["children"])
                if (c.value("name", "") == names[i]) child = &c;
        // Not an error yet: i now marks the first name that must be found inside the model.
        if (!child) break;
        node = child;
        m = m * nodeMatrix(*node);
    }
    std::string modelName;
    if (node->contains("components"))
        for (auto& c : (*node)["components"])
            if (c.value("type", "") == "Model") modelName = c.value("model", "");
    // If every name matched a template node, no name is left to pick a model part, so there is no
    // mesh to return. The same holds for an empty path.
    if (i == names.size() || modelName.empty()) return {};
    auto model = eng::ModelAsset::load(modelName);
    if (!model) return {};
    const eng::ModelAsset::Part* part = &model->root();
    // The first leftover name must be the model's root part itself. In "Room/PlayerRoom", with
    // Room a template child, PlayerRoom has to be the name of that root part.
    if (part->name != names[i]) return {};
    // An explicit quaternion takes precedence over the Euler angles.
    auto partMatrix = [](const eng::ModelAsset::Part& p) {
        return placement(p.position, p.orientation ? *p.orientation : eng::eulerDegrees(p.rotation), p.scale);
    };
    m = m * partMatrix(*part);
    for (++i; i < names.size(); ++i) {
        const eng::ModelAsset::Part* child = nullptr;
        for (auto& c : part->children)
            if (c.name == names[i]) child = &c;
        if (!child) return {};
        part = child;
        m = m * partMatrix(*part);
    }
    // The part may have no mesh, so the caller has to test it even when the whole path was found.
    // The shared pointer keeps the mesh alive after the local model is gone.
    return {part->mesh, m};
}

// Every renderer of the template's baked lighting that reads the map `mapName`, with its
// scale-offset in that map.
struct Target {
    std::string path;
    // x and y scale the unit uv square, z and w move it, all as fractions of the map. The default
    // covers the whole map.
    glm::vec4 scaleOffset{1.f, 1.f, 0.f, 0.f};
};
// Visits a node before its children and appends to `out`, so the targets come in template order.
// One renderer can appear more than once if several entries name it.
void findTargets(const nlohmann::json& node, const std::string& mapName, std::vector<Target>& out) {
    if (node.contains("components"))
        for (auto& c : node["components"]) {
            if (c.value("type", "") != "PrefabLightmapData" || !c.contains("m_Lightmaps") || !c.contains("m_RendererInfo")) continue;
            const auto maps = c["m_Lightmaps"];
            for (auto& info : c["m_RendererInfo"]) {
                const int index = info.value("lightmapIndex", -1);
                // The negative test comes first because the cast would turn -1 into a huge index,
                // and the size test must precede the element access. An entry without an index
                // gets -1 and is skipped.
                if (index < 0 || static_cast<size_t>(index) >= maps.size() || maps[static_cast<size_t>(index)] != mapName) continue;
                if (!info.contains("renderer") || !info["renderer"].contains("$ref")) continue;
                Target t;
                t.path = info["renderer"]["$ref"].get<std::string>();
                // Without exactly four values the target keeps the default and takes the whole
                // map.
                if (info.contains("lightmapOffsetScale") && info["lightmapOffsetScale"].size() == 4)
                    for (int k = 0; k < 4; ++k) t.scaleOffset[k] = info["lightmapOffsetScale"][static_cast<size_t>(k)].get<float>();
                out.push_back(t);
            }
        }
    if (node.contains("children"))
        for (auto& child : node["children"]) findTargets(child, mapName, out);
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bake_lightmaps <assets folder> [map name ...]\n");
        return 2;
    }
    const fs::path assets = argv[1];
    eng::Paths::setDataFolder(assets.string());
    const fs::path listPath = assets / "../devtools/lightmaps/lightmaps.json";
    std::ifstream in(listPath);
    if (!in) {
        std::fprintf(stderr, "no %s\n", listPath.string().c_str());
        return 1;
    }
    // Exceptions are off, so malformed text yields a discarded value. That is no array either, and
    // the check below catches both cases.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (!list.is_array()) {
        std::fprintf(stderr, "%s is not a list\n", listPath.string().c_str());
        return 1;
    }
    // Empty when no map names are given, which means bake everything. The argc test above
    // guarantees that argv + 2 does not pass the end.
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failed = 0;
    for (const auto& entry : list) {
        const std::string output = entry.value("output", "");
        // Names are compared with the last piece of `output`, without folders:
        // "resources/maps/Room" is chosen by "Room".
        if (!only.empty() && std::find(only.begin(), only.end(), fs::path(output).filename().string()) == only.end()) continue;
        const fs::path tplPath = assets / entry.value("template", "");
        std::ifstream t(tplPath);
        // A file that could not be opened also parses to a discarded value, so one test covers
        // missing and malformed templates.
        const nlohmann::json tpl = nlohmann::json::parse(t, nullptr, false);
        if (tpl.is_discarded()) {
            std::fprintf(stderr, "cannot read %s\n", tplPath.string().c_str());
            ++failed;
            continue;
        }
        const int res = std::clamp(entry.value("resolution", 512), 8, 4096);
        lightmaps::Sky sky;
        // Two defaults apply: a missing key takes the array given here, while a value of the wrong
        // shape takes the vec3Of fallback, a plain grey for the sky and no bounce at all.
        sky.sky = vec3Of(entry.value("sky", nlohmann::json::array({0.5, 0.52, 0.6})), glm::vec3(0.5f));
        sky.bounce = vec3Of(entry.value("bounce", nlohmann::json::array({0.1, 0.08, 0.06})), glm::vec3(0.f));
        sky.reach = entry.value("reach", 3.f);
        // The map's name as the template's baked lighting lists it (under resources/).
        const std::string mapName = fs::path(output).lexically_relative("resources").generic_string();
        std::vector<Target> targets;
        findTargets(tpl, mapName, targets);
        std::vector<Found> found;
        lightmaps::Occluders occluders;
        // `found` stays parallel to `targets`, with an entry even for a renderer without a mesh,
        // because the bake loop uses one index for both.
        for (const Target& target : targets) {
            found.push_back(findRenderer(tpl, target.path));
            if (found.back().mesh) occluders.add(*found.back().mesh, found.back().world);
            else std::fprintf(stderr, "%s: renderer %s not found\n", output.c_str(), target.path.c_str());
        }
        // All meshes must be added before this and no renderer may be baked before it; otherwise a
        // renderer would miss the shade of those that come later in the list.
        occluders.build();
        if (targets.empty()) {
            std::fprintf(stderr, "%s: no renderer of %s reads %s\n", output.c_str(), tplPath.string().c_str(), mapName.c_str());
            ++failed;
            continue;
        }
        // Every renderer into its share of the map, what they hold shading each other.
        eng::Image img(res, res);
        // A renderer that cannot be baked counts as a failure but does not stop the others, and
        // the map is still written.
        for (size_t i = 0; i < targets.size(); ++i) {
            if (!found[i].mesh) {
                ++failed;
                continue;
            }
            if (found[i].mesh->hasUV1()) {
                // (its own uvs would need their triangles drawn into the map: not done here)
                std::fprintf(stderr, "%s: %s brings its own lightmap uvs; not baked\n", output.c_str(), targets[i].path.c_str());
                ++failed;
                continue;
            }
            const glm::vec4 so = targets[i].scaleOffset;
            // Turns the offset into whole texels: 0.5 at a resolution of 512 starts at texel 256.
            // Rounding keeps small float errors from shifting the share by one.
            const glm::ivec2 at(glm::round(glm::vec2(so.z, so.w) * static_cast<float>(res)));
            const eng::LightmapLayout layout = lightmaps::bakeRenderer(img, *found[i].mesh, found[i].world,
                                                                       eng::lightmapShare(so, {res, res}), at, occluders, sky);
            if (!layout.fits) ++failed;
            std::printf("%s: %s, %zu charts at %.1f texels a metre\n", output.c_str(), targets[i].path.c_str(),
                        layout.charts.size(), layout.texelsPerUnit);
        }
        // The extension is appended to the string, not replaced, so a dot within the name
        // survives.
        const fs::path out = assets / (output + ".png");
        fs::create_directories(out.parent_path());
        // Unfiltered rows: the game decodes a room's map when the room is first shown.
        if (!img.writePng(out, true, true)) {
            std::fprintf(stderr, "cannot write %s\n", out.string().c_str());
            ++failed;
            continue;
        }
        std::printf("%s: %zu occluding triangles\n", out.string().c_str(), occluders.size());
    }
    // Failures are only counted along the way, so one bad entry does not keep the rest from being
    // baked.
    return failed ? 1 : 0;
}
