#pragma once
#include <glm/glm.hpp>

class Avatar;
namespace eng {
class Object;
}

// What the story's scene components ask of the battle.
namespace StoryScene {
// The avatar whose engine agent is on the object or above it, if any.
Avatar* AvatarOf(eng::Object* o);
// The player avatar's engine object, if any.
eng::Object* PlayerObject();
// The fairy companion's position, or the origin without one.
glm::vec3 FairyOrOrigin();
} // namespace StoryScene
