#pragma once

namespace eng {
class Object;
}

// Scene services that follow the player avatar, such as the focus light and the shallow water.
// Each registers once, at start-up, how it takes its target; the player rebuild hands every
// one the new player's object.
class PlayerFollowers {
public:
    using Follow = void (*)(eng::Object* target);

    static void Add(Follow follow);
    static void FollowPlayer(eng::Object* target);
};
