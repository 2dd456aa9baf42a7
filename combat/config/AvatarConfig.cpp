/*
 * Reads an avatar template and builds avatars from it. read resolves the behaviours, the reaches
 * and the tree root; MakeAvatar then applies the shared config data, fills the AI, adds one
 * behaviour per entry and finally renumbers the attacks of non-player avatars. The reach list and
 * the behaviour list are matched by index, so both must keep their order and their empty slots.
 */
#include "combat/config/AvatarConfig.h"

#include "behaviour/ai/AIBase.h"
#include "behaviour/runtime/BattleBehavior.h"
#include "behaviour/runtime/BehaviorConfig.h"
#include "behaviour/tree/XNBehaviorTreeNode.h"
#include "combat/avatar/Avatar.h"
#include "core/input/ExternalInput.h"
#include "engine/base/Log.h"
#include "engine/graph/NodeGraph.h"

ENG_REGISTER_CONFIG(AvatarConfig, "AvatarConfig");

void AvatarConfig::read(const eng::Fields& f) {
    SceneObjectConfig::read(f);
    std::vector<float> ranges;
    f.get("attackRange", ranges);
    *attackRange = std::move(ranges);
    f.get("originalPos", originalPos);
    f.get("originalRotation", originalRotation);

    m_BehaviorList.clear();
    if (f.has("m_BehaviorList") && f.json()["m_BehaviorList"].is_array()) {
        for (const auto& entry : f.json()["m_BehaviorList"]) {
            std::shared_ptr<BehaviorConfig> config;
            // A null entry is accepted silently, while one that fails to resolve is logged. Both
            // still take a slot, so later behaviours keep the index of their reach.
            if (!entry.is_null()) {
                config = std::dynamic_pointer_cast<BehaviorConfig>(f.configFrom(entry));
                if (!config) eng::logWarning("{}: an entry of m_BehaviorList is missing or not a behaviour", f.owner());
            }
            m_BehaviorList.push_back(std::move(config));
        }
    }

    rootBehaviorTreeNode.reset();
    std::string root;
    f.get("rootBehaviorTreeNode", root);
    if (!root.empty()) {
        rootBehaviorTreeNode = std::dynamic_pointer_cast<XNBehaviorTreeNode>(eng::NodeGraph::loadNode(root));
        if (!rootBehaviorTreeNode) eng::logWarning("{}: rootBehaviorTreeNode {} is not a behaviour-tree node", f.owner(), root);
    }
}

// A name such as "Folder/Sub/Wolf" gives "Wolf"; one without a slash is returned whole.
std::string AvatarConfig::AvatarName() const {
    const std::string& n = name();
    size_t slash = n.rfind('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}

std::unique_ptr<eng::Tracked> AvatarConfig::GetTargetInstance(int) { return MakeAvatar(); }

std::unique_ptr<Avatar> AvatarConfig::MakeAvatar() {
    auto avatar = std::make_unique<Avatar>();
    ApplyConfigData(avatar.get());
    avatar->isActive = true;
    AIBase& ai = *avatar->m_ai;
    // Shares the list itself: read assigns through the pointer, so reading the template again also
    // changes the reaches of avatars already made.
    ai.attackRange = attackRange;
    // A mismatch is only logged, and the avatar is still made.
    if (attackRange->size() != m_BehaviorList.size()) eng::logError("{}--配置的攻击范围和模组数量不匹配", name());
    ai.rootBehaviorTreeNode = rootBehaviorTreeNode;
    avatar->c_Name = AvatarName();
    ai.m_avatar = avatar.get();
    ai.attackRangeBehavior.clear();
    for (const auto& config : m_BehaviorList) {
        // An empty slot adds a null behaviour, so with reaches {2, 5} and an empty second entry, 5
        // stays paired with null.
        BattleBehavior* behaviour = config ? avatar->AddBehavior(config->Instantiate<BattleBehavior>(0)) : nullptr;
        // Each reach belongs to the behaviour of its own entry.
        ai.attackRangeBehavior.emplace_back(behaviour);
    }
    // Has to follow the loop above, as it renumbers the behaviours just added.
    Rebuild_NPC_BehaviorInstruct(avatar.get());
    return avatar;
}

void AvatarConfig::SetOriginal(glm::vec3 position, glm::vec3 rotation) {
    originalPos = position;
    originalRotation = rotation;
}

// The index moves on only for attacks: for a move followed by two attacks, the attacks get the
// instructs of 0 and 1, and the move keeps its own.
void AvatarConfig::Rebuild_NPC_BehaviorInstruct(Avatar* avatar) {
    if (!avatar || avatar->ObjectCamp() == Camp::player) return;
    int index = 0;
    avatar->ForeachBehavior([&index](BattleBehavior* b) {
        if (!HasAny(b->inlineBehaviorInstruct, InputInstruct::any_attack)) return;
        b->SetInlineBehaviorInstruct(ExternalInput::IndexToInstruct(index++));
    });
}
