#pragma once
#include <typeinfo>
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Component types that templates can make, by name.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool add(const std::string& name, Factory f);
    template <typename T>
    static bool add(const std::string& name) {
        return add(name, [] { return std::unique_ptr<Component>(new T()); });
    }
    static bool has(std::string_view name);
    static std::unique_ptr<Component> make(std::string_view name);
};

#define ENG_CAT2(a, b) a##b
#define ENG_CAT(a, b) ENG_CAT2(a, b)
// Registers a component type for templates (in a .cpp file).
#define ENG_REGISTER_COMPONENT(Type, Name) \
    [[maybe_unused]] static const bool ENG_CAT(eng_registered_component_, __COUNTER__) = \
        ::eng::ComponentRegistry::add<Type>(Name)

class TemplateErrors;

// Resolves references inside one template instance: {"$ref": "Child/Path"} names a node
// relative to the root ("" or "." is the root), with "$component": "TypeName" a component on it.
// What does not resolve is logged; inside Templates' instantiation an error that comes again is
// told once, when the instance is made, with the number of times it came.
class TemplateContext {
public:
    explicit TemplateContext(Object* root) : m_root(root) {}
    Object* root() const { return m_root; }
    Object* object(const nlohmann::json& ref) const;
    Component* component(const nlohmann::json& ref) const;
    // A component of the kind asked: the one "$component" names, or the first of the kind on
    // the node. None (logged) when the node has none or the one named is of another kind.
    template <typename T>
    T* component(const nlohmann::json& ref) const {
        Object* o = object(ref);
        if (!o) return nullptr;
        if (ref.is_object() && ref.contains("$component")) {
            Component* c = component(ref);
            T* t = dynamic_cast<T*>(c);
            if (c && !t) notOfKind(*o, c, typeid(T));
            return t;
        }
        T* t = o->getComponent<T>();
        if (!t) notOfKind(*o, nullptr, typeid(T));
        return t;
    }
    // The template's name (for messages).
    std::string name;

private:
    friend class Templates;
    void notOfKind(const Object& o, const Component* found, const std::type_info& kind) const;
    void error(std::string line) const;
    Object* m_root;
    TemplateErrors* m_errors = nullptr;
};

// Finds the description of a nested "template" by name (asset packs); none falls back to
// the resource folder.
using TemplateResolver = std::function<std::shared_ptr<const nlohmann::json>(std::string_view name)>;

// Object trees described as JSON, instantiated by name. A node:
// {"name", "active", "layer", "position": [x,y,z], "rotation": [pitch,yaw,roll] degrees,
//  "scale": [x,y,z] or s, "components": [{"type": "...", ...fields}], "children": [nodes],
//  "template": "Other/Template" (instantiates another template as this node, fields on top)}.
// The data errors of an instantiation quote names cut short (logExcerpt); each different one is
// told once, with the number of times it came, and past a few dozen they are only counted.
class Templates {
public:
    // Template files are "<name>.tpl" (JSON) under the resource folder. Cached per name.
    static std::shared_ptr<const nlohmann::json> find(std::string_view name);
    // Instantiates by name; none (and an error) when missing or broken.
    static Object* instantiate(std::string_view name, Object* parent = nullptr, bool active = true);
    // Instantiates a description. The root's own "active" is kept unless active is false.
    // Nested "template" names go to the resolver first when one is given.
    static Object* instantiateNode(const nlohmann::json& node, Object* parent = nullptr, bool active = true,
                                   std::string_view nameForLog = {}, const TemplateResolver& resolver = {});
    static void clearCache();
};

} // namespace eng
