/*
 * Reads a copyable page part from a field, as an inline node or a template name, and makes fresh
 * objects from whichever was given.
 */
#include "ui/common/UiTemplateNode.h"

#include "engine/object/Template.h"

UiTemplateNode UiTemplateNode::read(const nlohmann::json& f, const char* key) {
    UiTemplateNode t;
    auto it = f.find(key);
    if (it == f.end()) return t;
    // The node is copied, so the page's fields need not outlive this object.
    if (it->is_object()) t.m_node = std::make_shared<const nlohmann::json>(*it);
    else if (it->is_string()) t.m_name = it->get<std::string>();
    return t;
}

eng::Object* UiTemplateNode::instantiate(eng::Object* parent, bool active) const {
    if (m_node) return eng::Templates::instantiateNode(*m_node, parent, active);
    if (!m_name.empty()) return eng::Templates::instantiate(m_name, parent, active);
    return nullptr;
}
