#pragma once
#include "engine/resource/ConfigAsset.h"

#include <glm/glm.hpp>
#include <memory>

// The colours and numbers of the avatars' materials ("GloableMaterialSettingConfig"): rim
// colours by state, outline and back line, the vertex shake, the attack tip and the toughness
// bar colours of the display.
class GloableMaterialSettingConfig : public eng::ConfigAsset {
public:
    static constexpr const char* assetName = "GloableMaterialSettingConfig";
    static constexpr const char* missingMessage = "GloableMaterialSettingConfig is missing; the class defaults are used";

    glm::vec4 HitColor{1.f, 1.f, 1.f, 1.f};
    float rimThreshod = 0.9f;
    float rimSmooth = 0.2f;
    glm::vec4 warningColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 toughnessColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 toughnessRecoverColor{1.f, 1.f, 1.f, 1.f};
    glm::vec4 _OutlineColor_{1.f, 1.f, 1.f, 1.f};
    float _OutlineWidth_ = 0.3f;
    float _OutlineZ_ = 0.01f;
    float shakeFrequence = 6000.f;
    float shakeTime = 0.35f;
    float shakeRange = 0.35f;
    float attckTipsFadeTime = 0.8f;
    float attckTipsColorPow = 3.f;
    glm::vec4 invincibleColor{1.f, 1.f, 0.f, 1.f};
    glm::vec4 baTiColor{1.f, 1.f, 0.f, 1.f};
    glm::vec4 defaultOutlineColor{0.f, 0.f, 0.f, 1.f};
    glm::vec4 playerBackLineColor{1.f, 1.f, 0.f, 1.f};
    glm::vec4 npcBackLineColor{1.f, 1.f, 0.f, 1.f};
    // The back line's opacity facing the camera and the part added towards its silhouette (0..1).
    float backLineFill = 0.35f;
    float backLineEdge = 0.4f;
    // Whether the player's side (the player, the fairy, the player's weapons) is drawn in its
    // back line where walls or other avatars hide it.
    bool playerSilhouette = true;

    void read(const eng::Fields& f) override;

    // The asset, loaded on first use; the class defaults (logged) when it is missing or broken.
    static GloableMaterialSettingConfig& config();
    // Tests: forget the held asset so that the next use loads it again.
    static void ResetConfig();
};
