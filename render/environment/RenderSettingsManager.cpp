/*
 * Keeps the live baked lightings on a stack and counts frames per second. A push applies the new
 * template over the one below it. A pop takes the template off the stack first and deactivates it,
 * then applies the new top again, so the top one has the last word.
 */
#include "render/environment/RenderSettingsManager.h"

#include "engine/base/Time.h"
#include "render/environment/PrefabLightmapData.h"

#include <algorithm>
#include <cmath>


void RenderSettingsManager::PushPrefabLightmapData(PrefabLightmapData* data) {
    if (!data) return;
    std::erase_if(m_stack, [](const eng::Ref<PrefabLightmapData>& r) { return !r; });
    m_stack.emplace_back(data);
    data->ActiveRenderSetting();
}

void RenderSettingsManager::PopPrefabLightmapData(PrefabLightmapData* data) {
    if (!data || m_stack.empty()) return;
    std::erase_if(m_stack, [data](const eng::Ref<PrefabLightmapData>& r) { return !r || r.get() == data; });
    data->DeActiveRenderSetting();
    if (!m_stack.empty() && m_stack.back().get() != data) m_stack.back()->ActiveRenderSetting();
}

void RenderSettingsManager::CaculateFPS() {
    ++m_frames;
    const float now = static_cast<float>(eng::Time::realTime());
    const float elapsed = now - m_lastUpdateShowTime;
    // Averages over at least m_updateTime seconds and cuts the fraction: 4 frames in 0.06 s give
    // 66.
    if (elapsed >= m_updateTime) {
        FPS = std::trunc(static_cast<float>(m_frames) / elapsed);
        m_frames = 0;
        m_lastUpdateShowTime = now;
    }
}

void RenderSettingsManager::Dispose() { MonoSingleton::Dispose(); }

void RenderSettingsManager::update() { CaculateFPS(); }
