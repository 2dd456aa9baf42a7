#pragma once
#include "core/singleton/SingleClass.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

// The follow camera's story target (`tempTarget`): while set, the camera looks at its pan point
// instead of the main avatar. It outlives the controller (a pan that keeps it leaves it set for
// the next one), so it is held here, once per process.
class CameraStoryTarget : public Utility::SingleClass<CameraStoryTarget> {
public:
    static CameraStoryTarget& Instance() { return instance(); }

    eng::Ref<eng::Object> tempTarget;
};
