#pragma once
#include "engine/object/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

class AvatarProperty;
namespace eng {
class Material;
class MeshRenderer;
} // namespace eng

// The materials of one avatar's model (and of each weapon model added later): outline and back
// line set once, the rim colour by the state mask, the dissolve fade. Every material is the
// renderer's own instance, so writing it changes no other avatar.
class AvatarMaterialAgent {
public:
    // Keeps the list and the property, then sets the materials up.
    AvatarMaterialAgent(std::vector<eng::MeshRenderer*> renderList, AvatarProperty* property);

    eng::Ref<AvatarProperty> m_AvatarProperty;
    std::vector<eng::Ref<eng::MeshRenderer>> m_renderList;
    uint32_t currentStateMask = 0;
    // The mask the materials were last coloured for.
    uint32_t lastFrameMask = 0;

    // Outline, back line (the player's colour for the player's camp), rim shape, no fade.
    void OnInite();
    // The back line of one material, of the player's side (the player, its fairy and its
    // weapons) or of any other avatar: colour, look and stencil references. The player's side
    // writes a stencil of its own, so its back line shows where walls or other avatars hide it.
    static void SetBackLine(eng::Material& m, bool playerSide);
    void AddRender(eng::MeshRenderer* renderer);
    void RemoveRender(eng::MeshRenderer* renderer);
    // Renderers that still exist and their materials, in list order.
    void ForeachAllAvatarMaterials(const std::function<void(eng::Material&)>& callBack);
    void ForeachAllAvatarRenders(const std::function<void(eng::MeshRenderer&)>& callBack);
    // Recolours the rim only when the mask differs from the one last coloured.
    void UpdateStateMask(uint32_t mask);
    // On: "_CLIP_FADE" on, hidden; off: keyword off, shown.
    void SetAvatarFadeState(bool on);
    // "fadeBlockRange": 0 hidden, 1 shown.
    void SetAvatarFadeProcess(float amount);
};
