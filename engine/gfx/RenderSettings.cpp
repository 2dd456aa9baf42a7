/*
 * Puts the static lighting settings back to their defaults and names the lightmap modes.
 */
#include "engine/gfx/RenderSettings.h"

#include "engine/app/Services.h"
#include "engine/gfx/Texture.h"

namespace eng {

// These values repeat the initialisers in the header, so a default has to change in both places.
// Clearing the reflection and lightmaps also drops the texture references held here.
void RenderSettings::reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.f};
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    ambientMode = AmbientMode::Skybox;
    ambientLight = {0.2f, 0.2f, 0.2f, 1.f};
    ambientIntensity = 1.f;
    defaultReflectionMode = DefaultReflectionMode::Skybox;
    customReflection.reset();
    ambientProbe.Clear();
    ambientProbeOn = false;
    lightmaps.clear();
    lightmapsMode = LightmapsMode::NonDirectional;
    shadowDistance = -1.f;
}

const char* lightmapsModeName(LightmapsMode m) {
    return m == LightmapsMode::CombinedDirectional ? "CombinedDirectional" : "NonDirectional";
}

ENG_SERVICE_RESET(RenderSettings, RenderSettings::reset)

} // namespace eng
