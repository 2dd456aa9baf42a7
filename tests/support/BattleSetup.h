#pragma once
#include "combat/scene/Camp.h"
#include "engine/object/Ref.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

class Avatar;
class BattleManager;

namespace testing_support {

// Battle pieces any fixture can build (a pack, drawing or story fixture as much as a game
// fixture); they go with the scene at the end of the test.

// A battle manager with a fresh battle, as the launcher makes it.
BattleManager* makeManager();

// An active avatar on a model with an agent, buffered in the manager's battle. Without a floor
// and pushing, its body stays where it is put. The battle owns it; the handle reads dead once
// the battle has removed it.
eng::Ref<Avatar> addAvatar(BattleManager* m, Camp camp, glm::vec3 pos, std::string name = "Avatar");

} // namespace testing_support
