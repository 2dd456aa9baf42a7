#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Material;
class Mesh;
class Object;

// A low-poly model: a tree of named rigid parts, each with a mesh made of shapes and a rest
// pose, a file "<name>.model" (JSON) under the resource folder (format:
// assets/resources/Models/README.md). Meshes are built once and shared by every instance.
class ModelAsset {
public:
    struct Part {
        std::string name;
        glm::vec3 position{0.f};
        glm::vec3 rotation{0.f};  // Euler degrees
        glm::vec3 scale{1.f};
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        bool castShadows = true;
        std::vector<Part> children;
    };

    // One shared asset per name; none (and an error, once) when missing or not JSON. A bad
    // part or shape is logged and left out.
    static std::shared_ptr<ModelAsset> load(std::string_view name);
    static std::shared_ptr<ModelAsset> parse(std::string name, std::string_view json, std::string* error);
    static void clearCache();

    const std::string& name() const { return m_name; }
    const Part& root() const { return m_root; }
    // Animator controller named by the model, may be empty.
    const std::string& controller() const { return m_controller; }
    size_t partCount() const;

    // Builds the parts as objects below parent (the root part becomes its child).
    Object* build(Object* parent) const;
    // A new object named after the model (its last path part) holding the parts, with an
    // Animator when the model names a controller.
    Object* instantiate(Object* parent = nullptr) const;

private:
    std::string m_name;
    std::string m_controller;
    Part m_root;
};

} // namespace eng
