/*
 * Turns a configured list of shader names and keywords into variants that can be compiled ahead of
 * use.
 */
#include "engine/gfx/ShaderVariantCollection.h"

#include "engine/base/Log.h"

namespace eng {

ENG_REGISTER_CONFIG(ShaderVariantCollection, "ShaderVariantCollection");

void ShaderVariantCollection::read(const Fields& f) {
    // Cleared first, so reading again replaces the old list, and a missing or malformed one leaves
    // it empty.
    m_variants.clear();
    if (!f.has("variants")) return;
    const auto& list = f.json()["variants"];
    if (!list.is_array()) {
        logWarning("{}: variants must be a list", f.owner());
        return;
    }
    for (auto& v : list) {
        if (!v.is_object() || !v.contains("shader") || !v["shader"].is_string()) {
            logWarning("{}: a variant without a shader name is skipped", f.owner());
            continue;
        }
        Shader::Variant var;
        var.shader = v["shader"].get<std::string>();
        // Keywords are optional: without a list the variant has none, and entries that are not
        // strings are dropped silently.
        if (v.contains("keywords") && v["keywords"].is_array())
            for (auto& k : v["keywords"])
                if (k.is_string()) var.keywords.push_back(k.get<std::string>());
        m_variants.push_back(std::move(var));
    }
}

int ShaderVariantCollection::warmUp() const { return Shader::warmUp(m_variants); }

} // namespace eng
