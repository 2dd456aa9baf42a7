#pragma once

namespace Utility {

// The pack roots: every pack path begins with one of them.
class ResPackPathConfig {
public:
    static constexpr const char* path_AB_AvatarRoot = "avatar_root";
    static constexpr const char* path_AB_CommonItemRoot = "commonItem_root";
    static constexpr const char* path_AB_SceneRoot = "scene_root";
    static constexpr const char* path_AB_EffectRoot = "effect_root";
    static constexpr const char* path_AB_UITemplateRoot = "uiprefab_root";
    static constexpr const char* path_AB_TexturesRoot = "texture_root";
    static constexpr const char* path_AB_MaterialRoot = "material_root";
    static constexpr const char* path_AB_AnimationRoot = "animation_root";
};

} // namespace Utility
