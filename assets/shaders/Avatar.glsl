// Forward pass of avatars and weapons.
#include "AvatarCommon.glsl"
#include "WorldVaryings.glsl"

#ifdef VERTEX_SHADER
void main() { worldVertex(vec4(avatarVertex(), 1.0), objectToWorldNormal(a_Normal), a_Color * _Color); }
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
    cutBeforeTarget(v_AvatarPosWS);
    float glow = dissolve(v_PosOS);
    vec3 n = normalize(v_NormalWS);
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    vec3 col = shade(v_Color.rgb, n, v_PosWS) + pointLights(v_Color.rgb, n, v_PosWS) + rimLight(n, v) + edgeGlow(glow);
    col = applyFog(col, v_PosWS) + slashLight(v_PosWS);
    o_Color = vec4(col, 1.0);
}
#endif
