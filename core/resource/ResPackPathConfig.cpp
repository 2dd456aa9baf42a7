/*
 * Registers the configuration type under its asset name and fills the source-folder strings from
 * fields of the same names. The keys must match the asset's fields; the pack roots are
 * compile-time constants and are not read here.
 */
#include "core/resource/ResPackPathConfig.h"

#include "engine/resource/Fields.h"

namespace Utility {

ENG_REGISTER_CONFIG(ResPackPathConfig, "ResPackPathConfig");

void ResPackPathConfig::read(const eng::Fields& f) {
    f.get("path_Source_AvatarRoot", path_Source_AvatarRoot);
    f.get("path_Source_CommonItemRoot", path_Source_CommonItemRoot);
    f.get("path_Source_SceneRoot", path_Source_SceneRoot);
    f.get("path_Source_EffectRoot", path_Source_EffectRoot);
    f.get("path_Source_UITemplateRoot", path_Source_UITemplateRoot);
    f.get("path_Source_TexturesRoot", path_Source_TexturesRoot);
    f.get("path_Source_MaterialRoot", path_Source_MaterialRoot);
    f.get("path_Source_AnimationRoot", path_Source_AnimationRoot);
}

} // namespace Utility
