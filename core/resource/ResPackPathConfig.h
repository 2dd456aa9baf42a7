#pragma once
#include "engine/resource/ConfigAsset.h"

#include <string>

namespace Utility {

// The pack roots: every pack path begins with one of them. As a configuration asset
// ("ResPackPathConfig") it also names the authoring project's source folder of each group,
// which only the authoring tools read.
class ResPackPathConfig : public eng::ConfigAsset {
public:
    static constexpr const char* path_AB_AvatarRoot = "avatar_root";
    static constexpr const char* path_AB_CommonItemRoot = "commonItem_root";
    static constexpr const char* path_AB_SceneRoot = "scene_root";
    static constexpr const char* path_AB_EffectRoot = "effect_root";
    static constexpr const char* path_AB_UITemplateRoot = "uiprefab_root";
    static constexpr const char* path_AB_TexturesRoot = "texture_root";
    static constexpr const char* path_AB_MaterialRoot = "material_root";
    static constexpr const char* path_AB_AnimationRoot = "animation_root";

    std::string path_Source_AvatarRoot;
    std::string path_Source_CommonItemRoot;
    std::string path_Source_SceneRoot;
    std::string path_Source_EffectRoot;
    std::string path_Source_UITemplateRoot;
    std::string path_Source_TexturesRoot;
    std::string path_Source_MaterialRoot;
    std::string path_Source_AnimationRoot;

    void read(const eng::Fields& f) override;
};

} // namespace Utility
