#pragma once
#include "engine/gfx/SphericalHarmonicsL2.h"
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Texture;

// One baked lightmap: its colour map, and the directional map and shadow mask baked with it.
struct LightmapData {
    std::shared_ptr<Texture> lightmapColor;
    std::shared_ptr<Texture> lightmapDir;
    std::shared_ptr<Texture> shadowMask;
};

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Flat = 3 };
enum class LightmapsMode { NonDirectional = 0, CombinedDirectional = 1 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

// The scene's lighting values that hold for every camera: ambient light, fog, the reflection
// cubemap, the list of baked lightmaps that renderers point into, and the pipeline's shadow
// distance. With the ambient mode Skybox the main light's own ambient colour is used.
struct RenderSettings {
    static inline bool fog = false;
    static inline glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.f};
    static inline FogMode fogMode = FogMode::ExponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.f;
    static inline float fogEndDistance = 300.f;

    static inline AmbientMode ambientMode = AmbientMode::Skybox;
    static inline glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.f};
    static inline float ambientIntensity = 1.f;

    static inline DefaultReflectionMode defaultReflectionMode = DefaultReflectionMode::Skybox;
    static inline std::shared_ptr<Texture> customReflection;
    // The ambient probe. While ambientProbeOn (set by whoever writes a probe, e.g. the
    // irradiance tools), the lit shaders take their ambient light from it by the surface normal
    // in place of the flat or the light's ambient colour.
    static inline SphericalHarmonicsL2 ambientProbe;
    static inline bool ambientProbeOn = false;

    static inline std::vector<LightmapData> lightmaps;
    static inline LightmapsMode lightmapsMode = LightmapsMode::NonDirectional;

    // Metres in front of the camera that get real-time shadows (negative: each light's own).
    static inline float shadowDistance = -1.f;

    // Back to the values above (tests, a new game).
    static void reset();
};

const char* lightmapsModeName(LightmapsMode m);

} // namespace eng
