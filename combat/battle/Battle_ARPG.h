#pragma once
#include "combat/battle/BattleBase.h"

#include <glm/glm.hpp>

// The battle of the game: admits, updates and removes its objects once per battle frame and
// answers the target queries.
class Battle_ARPG : public BattleBase {
public:
    void OnStart() override;
    // One step unless locked.
    void OnUpdate() override;
    void BattleSystemUpdate() override;
    // Buffered (no duplicate test); admitted at the next step.
    void AddAvatar(std::unique_ptr<Avatar> avatar) override;
    void AddAvatar(Avatar* avatar) override;
    // Buffered once and started at once; admitted at the next step.
    void AddSceneObject(std::unique_ptr<SceneObject> obj) override;
    void AddSceneObject(SceneObject* obj) override;
    // Disables and drops every admitted avatar and scene object (destroying those the buffers
    // do not name); the buffers stay.
    void OnDisable() override;

    // Target queries. They count only the avatars ForeachAvatar visits that are not dead.
    // True when a counted avatar (camp differs from the caster's) is within the caster's view
    // range; tragetPos ends as the position of the last counted avatar, in range or not.
    bool IFEnemyInSide(Avatar* caster, glm::vec3& tragetPos) const;
    // As above, counting the avatars whose camp the caster is hostile to; target ends as the
    // last counted avatar, in range or not.
    bool IFEnemyInSide(Avatar* caster, Avatar*& target) const;
    // As the first, with each counted avatar's own attack range.
    bool IFEnemyAttackInSide(Avatar* caster, glm::vec3& tragetPos) const;
    // The nearest avatar hostile to casterCamp; among equal distances the later one.
    Avatar* GetNearestEnemy(glm::vec3 pos, Camp casterCamp) const;
    // The nearest within 9 and inside the 45-degree cone around forward (on the ground plane).
    Avatar* GetViewNearestEnemy(glm::vec3 pos, glm::vec3 forward, Camp casterCamp) const;
    // The nearest within distance whose direction from the caster has a dot product with the
    // caster's forward greater than angleRange (a cosine).
    Avatar* GetViewNearestEnemy(Avatar* caster, float distance, float angleRange, Camp casterCamp) const;

private:
    // Buffered and started unless the buffer or the list names it already.
    void Admit(SceneObject* obj);
};
