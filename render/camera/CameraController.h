#pragma once
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The controller on the main camera. Registers itself while it exists.
class CameraController : public eng::Component {
public:
    static CameraController* Instance() { return s_instance.get(); }

    // Touch rotation allowed.
    bool allwoTouchRotate = true;
    // The camera's yaw.
    float yAngle = 0.f;

protected:
    void awake() override { s_instance = this; }

private:
    static inline eng::Ref<CameraController> s_instance;
};
