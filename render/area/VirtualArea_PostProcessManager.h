#pragma once
#include "combat/area/VirtualAreaStack.h"
#include "core/singleton/SingleClass.h"
#include "engine/object/Ref.h"
#include "engine/task/Task.h"
#include "render/area/VirtualArea_PostProcess.h"

#include <cstdint>
#include <vector>

// The stack of enabled battle areas, one per process (made on first use, never destroyed).
// The top is the current area: it switches the full-screen pass "VirtualAreaPostProcess" on,
// is published as the shader vector "VirtualAreaInfo" and copied into
// BattleManager::virtualAreaInfo. Uncovering an area glides it from the one removed.
class VirtualArea_PostProcessManager : public VirtualAreaStack, public Utility::SingleClass<VirtualArea_PostProcessManager> {
public:
    static constexpr const char* kFeatureName = "VirtualAreaPostProcess";
    static constexpr const char* kShaderInfo = "VirtualAreaInfo";
    // Real seconds of the glide, and between its steps.
    static constexpr double kSmoothSeconds = 0.4;
    static constexpr double kSmoothWait = 0.02;

    static VirtualArea_PostProcessManager& Instance() { return instance(); }

    // Enabled areas, most recent last (the top); entries may be destroyed while stacked.
    std::vector<eng::Ref<VirtualArea_PostProcess>> runtimeList;
    // The last glide started (a task of the battle manager), 0 before the first.
    uint64_t smoothCoro = 0;

    // Called by an area when it is enabled: the old top stops writing, the area goes on top.
    void AddArea(VirtualArea_PostProcess* target);
    // Called by an area when it is disabled: taken off; the new top glides from it.
    void RemoveArea(VirtualArea_PostProcess* target);
    // Moves current from last's position and range to its own over kSmoothSeconds, then
    // snaps it to them exactly a frame later.
    static eng::Task SmoothProcessVirtualArea(eng::Ref<VirtualArea_PostProcess> last,
                                              eng::Ref<VirtualArea_PostProcess> current);
    // BattleManager::virtualAreaInfo = (0, 0, 0, -1) when a battle manager exists.
    static void ResetVirtualAreaInfo();

    VirtualArea* CreateArea(eng::Object* go) override;
    bool IfProcessRunning() override;
    VirtualArea_PostProcess* Peek() override;
    void RefreshFeatureState() override;
    void Clear() override;

private:
    friend class Utility::SingleClass<VirtualArea_PostProcessManager>;
    VirtualArea_PostProcessManager() = default;
};
