#pragma once
#include "core/singleton/InstalledService.h"

namespace eng {
class Object;
}

// The follow camera as the battle manager and the story set it. The camera controller (render) implements it
// and installs it; without a camera the calls are skipped.
class BattleCamera : public InstalledService<BattleCamera> {
public:
    virtual ~BattleCamera() = default;

    // Whether touches may turn the camera.
    virtual void SetTouchRotate(bool allwoTouchRotate) = 0;
    // The camera's yaw around the player, in degrees.
    virtual void SetYAngle(float yAngle) = 0;
    // The camera's height above the player and distance behind him, in metres; zero for either
    // keeps the camera's own.
    virtual void SetFraming(float height, float distance) = 0;
    // Glides the camera's story focus to endTrans; with ifEndClear the camera follows the
    // player again at the end.
    virtual void SmoothForces(eng::Object* endTrans, bool ifEndClear) = 0;
};
