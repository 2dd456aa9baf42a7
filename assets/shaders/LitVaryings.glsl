// Static surfaces lit by the main light from the world varyings.
#include "Lighting.glsl"
#include "WorldVaryings.glsl"

#ifdef FRAGMENT_SHADER
// This albedo on the varyings' surface, lit (no fog).
vec3 shadeVaryings(vec3 albedo) {
    return shadeStatic(albedo, normalize(v_NormalWS), v_PosWS, v_UV1);
}
#endif
