#pragma once
#include "core/singleton/MonoSingleton.h"
#include "engine/object/Ref.h"

#include <vector>

class PrefabLightmapData;

// Keeps the templates whose baked lighting is live on a stack: the top one's ambient,
// reflection and fog win; every live one's lightmaps stay in the engine's list. Also counts
// the frames per second.
class RenderSettingsManager : public MonoSingleton<RenderSettingsManager> {
public:
    float m_lastUpdateShowTime = 0.f;
    float m_updateTime = 0.05f;
    int m_frames = 0;
    float FPS = 0.f;
    bool ShowFPSOnly = false;
    int targetRenderFrameRate = 30;
    int LastRenderFrameRate = 0;
    int targetLogicFrameRate = 30;
    // Bottom first. Checked references: a template destroyed while still on the stack (its
    // disable never reached the manager) is skipped and dropped, never used.
    std::vector<eng::Ref<PrefabLightmapData>> m_stack;

    void PushPrefabLightmapData(PrefabLightmapData* data);
    void PopPrefabLightmapData(PrefabLightmapData* data);
    void CaculateFPS();
    void Dispose() override;

protected:
    void update() override;
};
