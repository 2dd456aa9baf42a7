/*
 * Shows the fairy giving itself up: the start plays the animation and a pooled effect, and the
 * update pins the model above the player.
 */
#include "progression/fairy/FairyBehavior_Offer.h"

#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "core/pool/PoolBaseMono.h"
#include "progression/fairy/SceneObject_Fairy.h"
#include "progression/fairy/SceneObject_FairyConfig.h"

void FairyBehavior_Offer::OnBehaviorStart() {
    m_fairy->PlayAnimation("Offer");
    const std::string& path = m_fairy->m_config->effectsPath;
    if (path.empty()) return;
    PoolBaseMono* pool = PoolBaseMono::Instance();
    if (!pool) return;
    // Follows the model while both exist.
    eng::Ref<eng::Object> model = m_fairy->m_go;
    // Captures a Ref to the model, not the fairy, since the effect may outlive both.
    auto UpdateEffect = [model](eng::Object* effect) {
        if (eng::Object* m = model.get(); m && effect) effect->transform().setPosition(m->transform().position());
    };
    pool->AddDynamicPoolObjectCommon(path, effectDuration, 1.f, UpdateEffect, UpdateEffect);
}

bool FairyBehavior_Offer::OnBehaviorUpdate() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    // Set anew on each update, so the fairy stays with a moving player.
    if (eng::Transform* model = m_fairy->transform(); model && player)
        model->setPosition(player->position() + glm::vec3(0.f, 2.f, 0.f));
    return false;
}
