/*
 * Links scene objects and avatars for the story components, giving a null pointer where a link in
 * the chain is missing.
 */
#include "progression/story/StoryScene.h"

#include "combat/agent/KernoAvatarAgent.h"
#include "combat/avatar/Avatar.h"
#include "combat/battle/BattleTool.h"
#include "engine/object/Object.h"
#include "progression/story/GameStory.h"

namespace StoryScene {
Avatar* AvatarOf(eng::Object* o) {
    // The search starts at the object itself and climbs, so a contact on a child still finds an
    // agent on its parent.
    for (; o; o = o->parent())
        if (auto* agent = o->getComponent<KernoAgentSpace::KernoAvatarAgent>()) return agent->m_avatar();
    return nullptr;
}

eng::Object* PlayerObject() {
    Avatar* player = BattleTool::Instance().MainAvatar.get();
    KernoAgentSpace::KernoAvatarAgent* agent = player ? player->agent() : nullptr;
    return agent ? agent->object() : nullptr;
}

glm::vec3 FairyOrOrigin() { return GameStory::FairyWordsPos(); }
} // namespace StoryScene
