#pragma once
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <vector>

class VirtualArea_PostProcess;

// The stack of registered battle areas; the top one is shown and confines the combatants.
class VirtualArea_PostProcessManager {
public:
    static VirtualArea_PostProcessManager& Instance();

    // Whether the post effect "VirtualAreaPostProcess" is on: exactly while an area is registered.
    bool featureEnabled = false;
    // The shader vector "VirtualAreaInfo": centre (xyz) and range (w) of the top area.
    glm::vec4 VirtualAreaInfo{0.f};

    bool IfProcessRunning();
    // The top area, or none.
    VirtualArea_PostProcess* Peek();
    void Push(VirtualArea_PostProcess* area);
    void Remove(VirtualArea_PostProcess* area);
    // Switches the post effect, writes the top area's info and copies it into the battle
    // manager; with no area the manager's copy becomes (0, 0, 0, -1).
    void RefreshFeatureState();
    void WriteAreaInfo(VirtualArea_PostProcess* area);

private:
    void prune();
    std::vector<eng::Ref<VirtualArea_PostProcess>> m_stack;
};
