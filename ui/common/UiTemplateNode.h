#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class Object;
}

// A part of a page that the page copies at run time (a bar per enemy, an icon per buff): its
// description in the page's fields, an inline node or the name of a template under the
// resource folder. Copies are made afresh from the description, the way the page made it.
class UiTemplateNode {
public:
    // The field key of f: an object (a node) or a string (a template name); empty otherwise.
    static UiTemplateNode read(const nlohmann::json& f, const char* key);
    bool valid() const { return m_node || !m_name.empty(); }
    // A new copy under parent (none, logged, when the description is broken or missing).
    eng::Object* instantiate(eng::Object* parent, bool active = true) const;

private:
    std::shared_ptr<const nlohmann::json> m_node;
    std::string m_name;
};
