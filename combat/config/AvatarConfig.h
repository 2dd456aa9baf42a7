#pragma once
#include "combat/scene/SceneObjectConfig.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class Avatar;
class BehaviorConfig;
class XNBehaviorTreeNode;

// The avatar template ("AvatarConfig"): the behaviours an avatar performs, the reach of each
// attack for its AI, the root of its behaviour tree and its camp. Each avatar model's agent
// holds one and asks it to make the avatar.
class AvatarConfig : public SceneObjectConfig {
public:
    // A graph node reference ("Graph/Path#Node"); none for the player.
    std::shared_ptr<XNBehaviorTreeNode> rootBehaviorTreeNode;
    // In order; an entry that names nothing stays as an empty slot and is skipped.
    std::vector<std::shared_ptr<BehaviorConfig>> m_BehaviorList;
    // Reach in metres of each attack; every avatar made from the template shares this list.
    std::shared_ptr<std::vector<float>> attackRange = std::make_shared<std::vector<float>>();
    glm::vec3 originalPos{0.f};
    glm::vec3 originalRotation{0.f};

    void read(const eng::Fields& f) override;
    // A new active avatar of the template's camp with its AI filled and its behaviours bound.
    std::unique_ptr<eng::Tracked> GetTargetInstance(int configID) override;
    // The same, handed over whole (the battle takes it in CreateAvatar).
    std::unique_ptr<Avatar> MakeAvatar();
    // The avatar's name: the asset's own name, without its folder.
    std::string AvatarName() const;

    void SetOriginal(glm::vec3 position, glm::vec3 rotation);
    // A non-player avatar's attacks answer to the instructs of their attack index.
    static void Rebuild_NPC_BehaviorInstruct(Avatar* avatar);
};
