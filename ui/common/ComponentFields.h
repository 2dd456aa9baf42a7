#pragma once
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

#include <nlohmann/json.hpp>

// Reads the fields of a page's template that refer to components: fields("key", ref) points
// ref at the component the field names; without the field ref stays as it is.
class ComponentFields {
public:
    ComponentFields(const nlohmann::json& f, eng::TemplateContext& ctx) : m_f(f), m_ctx(ctx) {}
    template <class T>
    void operator()(const char* key, eng::Ref<T>& out) const {
        if (auto it = m_f.find(key); it != m_f.end()) out = m_ctx.component<T>(*it);
    }

private:
    const nlohmann::json& m_f;
    eng::TemplateContext& m_ctx;
};
