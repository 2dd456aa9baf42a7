/*
 * Writes shader values and keywords to the materials of one avatar. The constructor stores the
 * live renderers and runs OnInite for the lasting look; after that, UpdateStateMask sets the rim
 * light and the two fade methods set the dissolve. All of these go through
 * ForeachAllAvatarMaterials, which walks the renderer list and skips what has gone. The values
 * come from the shared material settings, read anew in each method that needs them.
 */
#include "combat/material/AvatarMaterialAgent.h"

#include "combat/avatar/AvatarProperty.h"
#include "combat/avatar/avatarState.h"
#include "combat/material/GloableMaterialSettingConfig.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"

#include <algorithm>

namespace {
// The enumerators serve as mask bits as they are; nothing is shifted here.
constexpr uint32_t bit(avatarState s) { return static_cast<uint32_t>(s); }
// Stencil references of the avatar shaders: what an avatar's body writes and its back line draws
// over (anything lower). No back line is drawn under 0.
constexpr float kAvatarStencil = 1.f;
// Higher than kAvatarStencil, so the player's back line draws over pixels holding 1, while another
// avatar's line, with reference 1, leaves pixels holding 128 alone.
constexpr float kPlayerSideStencil = 128.f;
} // namespace

AvatarMaterialAgent::AvatarMaterialAgent(std::vector<eng::MeshRenderer*> renderList, AvatarProperty* property)
    : m_AvatarProperty(property) {
    for (eng::MeshRenderer* r : renderList)
        if (r) m_renderList.emplace_back(r);
    // Needs both the property and the list, so it comes after they are filled.
    OnInite();
}

void AvatarMaterialAgent::OnInite() {
    const auto& settings = GloableMaterialSettingConfig::config();
    AvatarProperty* property = m_AvatarProperty.get();
    // An avatar without a property gets the look of the other side.
    const bool player = property && property->ObjectCamp() == Camp::player;
    ForeachAllAvatarMaterials([&](eng::Material& m) {
        m.setColor("_OutlineColor_", settings._OutlineColor_);
        SetBackLine(m, player);
        m.setFloat("_OutlineWidth_", settings._OutlineWidth_);
        m.setFloat("_OutlineZ_", settings._OutlineZ_);
        m.setFloat("_RimThreshod", settings.rimThreshod);
        m.setFloat("_RimSmooth", settings.rimSmooth);
        m.disableKeyword("_CLIP_FADE");
        // Together with the keyword being off, this is the same state as
        // SetAvatarFadeState(false).
        m.setFloat("fadeBlockRange", 1.f);
    });
}

void AvatarMaterialAgent::SetBackLine(eng::Material& m, bool playerSide) {
    const auto& settings = GloableMaterialSettingConfig::config();
    m.setColor("backlineColor", playerSide ? settings.playerBackLineColor : settings.npcBackLineColor);
    m.setFloat("backlineFill", settings.backLineFill);
    m.setFloat("backlineEdge", settings.backLineEdge);
    const float body = playerSide ? kPlayerSideStencil : kAvatarStencil;
    m.setFloat("_AvatarStencilRef", body);
    // Switching the silhouette off affects only the player's side: the body still writes 128, but
    // the line's reference becomes 0 and nothing is drawn. Other avatars use 1 for both.
    m.setFloat("_BacklineStencilRef", playerSide && !settings.playerSilhouette ? 0.f : body);
}

void AvatarMaterialAgent::AddRender(eng::MeshRenderer* renderer) {
    if (!renderer) return;
    // A renderer listed twice would have its materials written twice in each pass, and
    // RemoveRender would take out only one of the entries.
    if (std::any_of(m_renderList.begin(), m_renderList.end(), [&](const auto& r) { return r.get() == renderer; })) return;
    // Only the list changes; the materials keep what they hold until a later call writes them.
    m_renderList.emplace_back(renderer);
}

void AvatarMaterialAgent::RemoveRender(eng::MeshRenderer* renderer) {
    auto it = std::find_if(m_renderList.begin(), m_renderList.end(), [&](const auto& r) { return r.get() == renderer; });
    if (it != m_renderList.end()) m_renderList.erase(it);
}

void AvatarMaterialAgent::ForeachAllAvatarRenders(const std::function<void(eng::MeshRenderer&)>& callBack) {
    // Walks by index and reads the size anew each time, so a callback that adds a renderer does
    // not invalidate the loop.
    for (size_t i = 0; i < m_renderList.size(); ++i)
        if (eng::MeshRenderer* r = m_renderList[i].get()) callBack(*r);
}

void AvatarMaterialAgent::ForeachAllAvatarMaterials(const std::function<void(eng::Material&)>& callBack) {
    ForeachAllAvatarRenders([&](eng::MeshRenderer& r) {
        for (eng::Material* m : r.materials())
            if (m) callBack(*m);
    });
}

void AvatarMaterialAgent::UpdateStateMask(uint32_t mask) {
    currentStateMask = mask;
    // Both masks start at 0, so nothing is written until the first mask that is not 0.
    if (mask == lastFrameMask) return;
    lastFrameMask = mask;
    const auto& settings = GloableMaterialSettingConfig::config();
    bool rim = false;
    glm::vec4 color{0.f};
    // The first match wins: dead, then baTi, then OnHitting, then showWarning. A mask with baTi
    // and OnHitting gets baTiColor, and dead turns the rim off whatever else is set. The
    // invincible bit only picks the colour within baTi; alone it lights no rim.
    if (mask & bit(avatarState::dead)) {
        rim = false;
    } else if (mask & bit(avatarState::baTi)) {
        rim = true;
        color = (mask & bit(avatarState::invincible)) ? settings.invincibleColor : settings.baTiColor;
    } else if (mask & (bit(avatarState::OnHitting) | bit(avatarState::showWarning))) {
        rim = true;
        color = (mask & bit(avatarState::OnHitting)) ? settings.HitColor : settings.warningColor;
    }
    ForeachAllAvatarMaterials([&](eng::Material& m) {
        m.setKeyword("RIM_LIGHT", rim);
        // With the rim off, the old colour stays in the material, and the next state that lights
        // it writes its own.
        if (rim) m.setColor("_RimColor", color);
    });
}

void AvatarMaterialAgent::SetAvatarFadeState(bool on) {
    ForeachAllAvatarMaterials([&](eng::Material& m) {
        m.setKeyword("_CLIP_FADE", on);
        // Turning the fade on starts from hidden; SetAvatarFadeProcess then moves the amount
        // towards 1 to show the avatar.
        m.setFloat("fadeBlockRange", on ? 0.f : 1.f);
    });
}

void AvatarMaterialAgent::SetAvatarFadeProcess(float amount) {
    // Writes the amount alone; the keyword stays as SetAvatarFadeState left it.
    ForeachAllAvatarMaterials([&](eng::Material& m) { m.setFloat("fadeBlockRange", amount); });
}
