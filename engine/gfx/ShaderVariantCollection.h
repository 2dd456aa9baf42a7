#pragma once
#include "engine/gfx/Shader.h"
#include "engine/resource/ConfigAsset.h"

#include <vector>

namespace eng {

// A list of shader variants to compile ahead of play (configuration type
// "ShaderVariantCollection": {"variants": [{"shader": "Avatar", "keywords": ["RIM_LIGHT"]}]}).
// The keywords "SKINNED" and "SKINNED_ONE_JOINT" name the programs of a skinned renderer.
class ShaderVariantCollection : public ConfigAsset {
public:
    void read(const Fields& f) override;
    // Compiles them all; returns how many programs are ready.
    int warmUp() const;
    const std::vector<Shader::Variant>& variants() const { return m_variants; }

private:
    std::vector<Shader::Variant> m_variants;
};

} // namespace eng
