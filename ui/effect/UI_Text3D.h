#pragma once
#include "engine/object/Component.h"

// Keeps a world-space text turned the same way as the main camera, every rendered frame
// ("UI_Text3D" in templates).
class UI_Text3D : public eng::Component {
protected:
    void update() override;
};
