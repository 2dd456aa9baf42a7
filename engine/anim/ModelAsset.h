#pragma once
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimationClip;
class AnimatorController;
class Material;
class Mesh;
class Object;

// A model: a tree of named parts with their rest pose, rigid meshes on parts and skinned meshes
// moved by parts as joints, and the clips it brings. Read from a glTF 2.0 file "<name>.glb" or
// "<name>.gltf" (under the resource folder, or made at build time into the generated models
// folder), else from a low-poly "<name>.model" (JSON) of rigid parts made of shapes (format:
// assets/resources/Models/README.md). Meshes are built once and shared by every instance.
class ModelAsset : public std::enable_shared_from_this<ModelAsset> {
public:
    struct Part {
        std::string name;
        glm::vec3 position{0.f};
        glm::vec3 rotation{0.f};  // Euler degrees
        std::optional<glm::quat> orientation;  // in place of rotation when set (glTF nodes)
        glm::vec3 scale{1.f};
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        bool castShadows = true;
        // The part's shapes marked "castShadows": false (a floor's tiles, under which nothing
        // stands): drawn by a renderer of their own that receives shadows but throws none, on a
        // child named kShadowlessChild.
        std::shared_ptr<Mesh> shadowlessMesh;
        std::vector<Part> children;
    };
    static constexpr const char* kShadowlessChild = "Shadowless";

    // A mesh drawn by a SkinnedMeshRenderer on the part `node`; its vertex joint i follows part
    // joints[i] (parts numbered in depth-first order, the root 0).
    struct SkinnedMesh {
        int node = 0;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        std::vector<int> joints;
        std::vector<glm::mat4> inverseBind;
        bool castShadows = true;
    };

    // One shared asset per name; none (and an error, once) when missing or not readable. A
    // glTF file that does not load is logged and the ".model" of the same name is used if there
    // is one. A bad part or shape is logged and left out.
    static std::shared_ptr<ModelAsset> load(std::string_view name);
    static std::shared_ptr<ModelAsset> parse(std::string name, std::string_view json, std::string* error);
    // Reads a glTF 2.0 file (.glb, or .gltf with embedded or side-by-side buffers); none and the
    // reason when it is not one or its contents are broken.
    static std::shared_ptr<ModelAsset> fromGltf(std::string name, const std::string& path, std::string* error);
    static void clearCache();
    // Where glTF models made at build time are found: GAME_MODEL_DIR, "<data>/models", or the
    // build tree's (development builds, on any data folder holding the model sources it was made
    // from); empty when none.
    static std::string generatedFolder();
    // Whether the model sources of data folder a (its ".model", ".clip", ".controller" and ".mat"
    // files under resources/Models) are those of b, file for file: names and sizes first, then
    // the bytes of files of equal size, in pieces. bytesRead (when given) counts what was read.
    // The build tree's characters serve a data folder only when this holds (logged once if not).
    static bool sameModelSources(const std::filesystem::path& a, const std::filesystem::path& b,
                                 uint64_t* bytesRead = nullptr);

    const std::string& name() const { return m_name; }
    const Part& root() const { return m_root; }
    // Animator controller named by the model, may be empty.
    const std::string& controller() const { return m_controller; }
    size_t partCount() const;
    const std::vector<SkinnedMesh>& skinnedMeshes() const { return m_skinned; }
    // Clips of the file, by name or by last path part; the first when the name is empty.
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return m_clips; }
    std::shared_ptr<AnimationClip> clip(std::string_view name) const;
    // The controller with the states whose clips the model brings playing those (kept per
    // controller); the controller itself when the model brings no clips.
    std::shared_ptr<AnimatorController> withOwnClips(const std::shared_ptr<AnimatorController>& c) const;

    // Builds the parts as objects below parent (the root part becomes its child).
    Object* build(Object* parent) const;
    // A new object named after the model (its last path part) holding the parts, with an
    // Animator when the model names a controller.
    Object* instantiate(Object* parent = nullptr) const;

private:
    std::string m_name;
    std::string m_controller;
    Part m_root;
    std::vector<SkinnedMesh> m_skinned;
    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    mutable std::vector<std::pair<std::weak_ptr<AnimatorController>, std::shared_ptr<AnimatorController>>> m_controllers;
};

} // namespace eng
