/*
 * Turns JSON descriptions into object trees in two stages: build creates the objects and
 * components of the whole tree, then instantiateNode lets each component read its fields. The gap
 * lets a reference reach a node described later in the tree. All of it happens under an inactive
 * holder object, from which the finished root is moved to its real parent. One BuildState carries
 * the waiting components, the limits and the collected errors through the recursion. Descriptions
 * loaded by name are cached, and component types come from a registry of factories.
 */
#include "engine/object/Template.h"

#include "engine/app/Services.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/resource/Fields.h"
#include "engine/resource/Resources.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <unordered_map>

namespace eng {

// The data errors of one instantiation, in the order they first came.
class TemplateErrors {
public:
    // The index maps a text to its place in m_lines, so a repeat only raises a count.
    void add(std::string line) {
        auto [it, fresh] = m_index.try_emplace(line, m_lines.size());
        if (!fresh) {
            ++m_lines[it->second].second;
        } else if (m_lines.size() < kMaxLines) {
            m_lines.emplace_back(std::move(line), 1);
        } else {
            // The text got an index past the end of m_lines; left in, its next repeat would reach
            // outside the vector. A repeat of an unlisted error is therefore counted as another
            // one.
            m_index.erase(it);
            ++m_unlisted;
        }
    }
    // Each error once, with the number of times it came; then how many others there were.
    void tell(std::string_view name) {
        for (const auto& [line, times] : m_lines) {
            if (times == 1) logError("{}", line);
            else logError("{} ({} times)", line, times);
        }
        if (m_unlisted) logError("template {}: {} more errors", name, m_unlisted);
        m_lines.clear();
        m_index.clear();
        m_unlisted = 0;
    }

private:
    static constexpr size_t kMaxLines = 64;
    std::vector<std::pair<std::string, size_t>> m_lines;
    std::unordered_map<std::string, size_t> m_index;
    size_t m_unlisted = 0;
};

namespace {
struct Registry {
    std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    // Components point at these strings for their type name instead of holding a copy, hence one
    // stable heap string per name.
    std::map<std::string, std::unique_ptr<std::string>, std::less<>> names;
};
// Built on first use, so that registrations run by static initializers in other source files find
// it ready whatever their order.
Registry& templateRegistry() {
    static Registry r;
    return r;
}
std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>>& templateCache() {
    static std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> c;
    return c;
}

// Both the component and its fields are borrowed: the object tree and the JSON must outlive the
// entry.
struct Pending {
    Component* component;
    const nlohmann::json* fields;
    // The root of the template that described the component: its references start there.
    Object* root;
};

// One instantiation's bounds: a template naming itself (or a loop of templates) as children
// grows without end, and at a fixed depth still grows as fast as the number of children allows.
constexpr int kMaxDepth = 64;
constexpr size_t kTemplateMaxNodes = 20000;

struct BuildState {
    std::vector<Pending> pending;
    size_t nodes = 0;
    // Set by the first bound met; the whole instantiation is then refused.
    std::string refused;
    const TemplateResolver* resolver = nullptr;
    // Nested descriptions stay alive until every component has read its fields.
    std::vector<std::shared_ptr<const nlohmann::json>> nested;
    // The root of the template being built; none until its root object exists.
    Object* root = nullptr;
    TemplateErrors errors;
};

// name: the template's, as its errors show it (cut short where it came in).
Object* build(const nlohmann::json& node, Object* parent, BuildState& st, std::string_view name, int depth);

// Sets only what the node names, so on top of a nested template the other values stay as that
// template left them. Components and children are added to those already there, not exchanged for
// them.
void applyNode(Object* o, const nlohmann::json& node, BuildState& st, std::string_view name, int depth) {
    auto& pending = st.pending;
    const Fields f(node, fmt::format("template {}", name));
    std::string objectName;
    if (f.get("name", objectName)) o->setName(std::move(objectName));
    int layer = 0;
    if (f.get("layer", layer)) o->setLayer(layer);
    glm::vec3 v = o->transform().localPosition();
    if (f.get("position", v)) o->transform().setLocalPosition(v);
    if (const nlohmann::json* r = f.find("rotation")) {
        // [x, y, z, w] is a quaternion, [pitch, yaw, roll] degrees.
        glm::vec4 q;
        glm::vec3 e;
        if (r->is_array() && r->size() == 4) {
            // glm::quat takes w first, while the JSON has it last: [0, 0, 0, 1] becomes quat(1, 0,
            // 0, 0), no rotation.
            if (f.get("rotation", q)) o->transform().setLocalRotation(glm::quat(q.w, q.x, q.y, q.z));
        } else if (f.get("rotation", e)) {
            o->transform().setLocalEulerAngles(e);
        }
    }
    v = o->transform().localScale();
    if (f.get("scale", v)) o->transform().setLocalScale(v);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                st.errors.add(fmt::format("template {}: component without type", name));
                continue;
            }
            const std::string& type = c["type"].get_ref<const std::string&>();
            auto comp = ComponentRegistry::make(type);
            // A factory that returns null is reported in the same way as an unknown name.
            if (!comp) {
                st.errors.add(fmt::format("template {}: unknown component type {}", name, logExcerpt(type)));
                continue;
            }
            Component* raw = o->addComponent(std::move(comp));
            bool enabled = true;
            if (Fields(c, f.owner()).get("enabled", enabled)) raw->setEnabled(enabled);
            // Loading is put off until the tree is complete. st.root is stored now because it
            // changes as the build goes in and out of nested templates.
            pending.push_back({raw, &c, st.root});
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& ch : *it) {
            // Once a limit is met the remaining siblings are skipped too. A child that merely
            // fails to build is left out and the others go on.
            if (!st.refused.empty()) return;
            build(ch, o, st, name, depth + 1);
        }
}

// Returns null when the node cannot be built. Objects already made stay under the parent; after a
// refusal they go away with the holder in instantiateNode.
Object* build(const nlohmann::json& node, Object* parent, BuildState& st, std::string_view name, int depth) {
    if (!st.refused.empty()) return nullptr;
    if (!node.is_object()) {
        st.errors.add(fmt::format("template {}: node is not an object", name));
        return nullptr;
    }
    // The top node has depth 0, so depth 64 still passes and 65 is refused.
    if (depth > kMaxDepth) {
        st.refused = fmt::format("nested more than {} levels deep (in {})", kMaxDepth, name);
        return nullptr;
    }
    // A node that names a template counts twice, and takes two levels of depth, once for itself
    // and once for the nested root, though both end up as one object.
    if (++st.nodes > kTemplateMaxNodes) {
        st.refused = fmt::format("more than {} nodes", kTemplateMaxNodes);
        return nullptr;
    }
    Object* o = nullptr;
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        std::shared_ptr<const nlohmann::json> inner;
        // The resolver pointer may lead to an empty function, which is the default argument, so
        // both are tested. A resolver that finds nothing leaves the name to the resource folder.
        if (st.resolver && *st.resolver) inner = (*st.resolver)(it->get<std::string>());
        if (!inner) inner = Templates::find(it->get<std::string>());
        if (!inner) {
            st.errors.add(fmt::format("template {}: missing nested template {}", name,
                                      logExcerpt(it->get_ref<const std::string&>())));
            return nullptr;
        }
        // Waiting components point into this description, and the cache could be cleared or the
        // resolver's copy dropped before they load.
        st.nested.push_back(inner);
        // The nested template's own references start at its root; the fields set on top of it
        // here belong to the template around it.
        Object* outer = st.root;
        st.root = nullptr;
        o = build(*inner, parent, st, logExcerpt(it->get_ref<const std::string&>()), depth + 1);
        // With no root around it, this node is the outermost one, and the object just built serves
        // as root for its own fields too.
        st.root = outer ? outer : o;
        if (!o) return nullptr;
    } else {
        o = Object::create("Object", parent);
        if (!st.root) st.root = o;
    }
    // For a nested template this is the second pass over the same object: the inner build has
    // applied the template's own node, and the values here win.
    applyNode(o, node, st, name, depth);
    // The top node's flag is left to instantiateNode, which combines it with the caller's wish
    // after loading.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && depth > 0)
        o->setActive(it->get<bool>());
    return o;
}
} // namespace

// A name added again replaces the earlier factory. The result is always true, which lets the
// registration macro run this as the initializer of a static bool.
bool ComponentRegistry::add(const std::string& name, Factory f) {
    auto& r = templateRegistry();
    r.factories[name] = std::move(f);
    r.names[name] = std::make_unique<std::string>(name);
    return true;
}

bool ComponentRegistry::has(std::string_view name) { return templateRegistry().factories.count(name) > 0; }

std::unique_ptr<Component> ComponentRegistry::make(std::string_view name) {
    auto& r = templateRegistry();
    auto it = r.factories.find(name);
    if (it == r.factories.end()) return nullptr;
    auto c = it->second();
    // The name is looked up unchecked because add fills both maps together.
    if (c) c->m_typeName = r.names.find(name)->second.get();
    return c;
}

// Accepts "Turret/Barrel" as well as {"$ref": "Turret/Barrel"}. The path is followed from the root
// of the template that described the component, so a nested template's references do not depend on
// where it is used.
Object* TemplateContext::object(const nlohmann::json& ref) const {
    if (!m_root) return nullptr;
    std::string path;
    if (ref.is_string()) path = ref.get<std::string>();
    else if (ref.is_object() && ref.contains("$ref") && ref["$ref"].is_string()) path = ref["$ref"].get<std::string>();
    else {
        // null: no reference, on purpose.
        if (!ref.is_null()) error(fmt::format("template {}: reference {} is not a path", name, jsonExcerpt(ref, 80)));
        return nullptr;
    }
    if (path.empty() || path == ".") return m_root;
    Object* o = m_root->findChild(path);
    if (!o) error(fmt::format("template {}: reference {} not found", name, logExcerpt(path)));
    return o;
}

Component* TemplateContext::component(const nlohmann::json& ref) const {
    Object* o = object(ref);
    if (!o) return nullptr;
    std::string type;
    if (ref.is_object() && ref.contains("$component") && ref["$component"].is_string())
        type = ref["$component"].get<std::string>();
    // Without a "$component" name the first component on the object is taken, whatever its type.
    for (size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        if (type.empty() || c->typeName() == type) return c;
    }
    error(fmt::format("template {}: component {} not found on {}", name, logExcerpt(type), logExcerpt(o->name())));
    return nullptr;
}

void TemplateContext::notOfKind(const Object& o, const Component* found, const std::type_info& kind) const {
    int status = 0;
    // The demangled name comes from malloc, so it has to be released with free. If demangling
    // fails, the raw type name is shown.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status), std::free);
    const std::string want = status == 0 && d ? d.get() : kind.name();
    if (found) error(fmt::format("template {}: component {} on {} is not a {}", name, found->typeName(), logExcerpt(o.name()), want));
    else error(fmt::format("template {}: no {} on {}", name, want, logExcerpt(o.name())));
}

void TemplateContext::error(std::string line) const {
    // Only contexts made by instantiateNode have a collector; elsewhere the error is logged at
    // once.
    if (m_errors) m_errors->add(std::move(line));
    else Log::error(line);
}

std::shared_ptr<const nlohmann::json> Templates::find(std::string_view name) {
    std::string key(name);
    auto& c = templateCache();
    // Only successes are stored: a missing or broken template is loaded again, and reported again,
    // each time it is asked for.
    if (auto it = c.find(key); it != c.end()) return it->second;
    auto text = Resources::loadText(key, {".tpl"});
    if (!text) return nullptr;
    nlohmann::json j = parseJsonText(*text);
    ENG_CHECK_OR(!j.is_discarded() && j.is_object(), return nullptr, "template {} is not valid JSON", logExcerpt(key));
    auto p = std::make_shared<const nlohmann::json>(std::move(j));
    c[key] = p;
    return p;
}

Object* Templates::instantiate(std::string_view name, Object* parent, bool active) {
    // This shared pointer keeps the description alive for the whole instantiation, even if the
    // cache is cleared meanwhile.
    auto node = find(name);
    ENG_CHECK_OR(node, return nullptr, "template not found: {}", logExcerpt(name));
    return instantiateNode(*node, parent, active, name);
}

Object* Templates::instantiateNode(const nlohmann::json& node, Object* parent, bool active, std::string_view nameForLog,
                                   const TemplateResolver& resolver) {
    // Build under an inactive holder so that no creation call runs before every field is read.
    Object* holder = Object::create("__template_holder__");
    holder->setActive(false);
    BuildState st;
    st.resolver = &resolver;
    auto& pending = st.pending;
    const std::string shown = logExcerpt(nameForLog);
    Object* root = build(node, holder, st, shown, 0);
    if (!st.refused.empty() || !root) {
        st.errors.tell(shown);
        if (!st.refused.empty()) logError("template {} was refused: {}", shown, st.refused);
        // Destroying the holder takes the partly built tree with it.
        Object::destroyImmediate(holder);
        return nullptr;
    }
    // Entries come in build order, so the components of a nested template load before those the
    // surrounding node adds to it.
    for (auto& p : pending) {
        TemplateContext ctx(p.root ? p.root : root);
        ctx.name = shown;
        ctx.m_errors = &st.errors;
        try {
            p.component->load(*p.fields, ctx);
        } catch (const std::exception& e) {
            // A failed load is recorded and the rest continue; the component stays in the tree
            // with whatever it had read by then.
            st.errors.add(fmt::format("template {}: bad fields for {}: {}", shown, p.component->typeName(), logExcerpt(e.what(), 200)));
        }
    }
    st.errors.tell(shown);
    bool rootActive = active;
    // Both must agree: active = true with "active": false in the node gives an inactive root, and
    // active = false wins over the node.
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) rootActive = rootActive && it->get<bool>();
    // Set while still under the inactive holder, so the root can become active in the hierarchy
    // only with the move below.
    root->setActive(rootActive);
    root->setParent(parent, false);
    // Only after the root has moved out, or it would be destroyed along with the holder.
    Object::destroyImmediate(holder);
    return root;
}

// Instantiations in progress hold their own shared pointers, so their descriptions outlive the
// clearing.
void Templates::clearCache() { templateCache().clear(); }

ENG_SERVICE_RESET(Templates, Templates::clearCache)

} // namespace eng
