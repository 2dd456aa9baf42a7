#pragma once

// The combat values of an avatar.
class AvatarProperty {
public:
    // Enemy search radius.
    float avatarViewRange = 15.f;
};
