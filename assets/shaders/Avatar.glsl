// Forward pass of avatars and weapons.
#include "AvatarCommon.glsl"

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_PosOS;
out vec3 v_NormalWS;
out vec4 v_Color;
void main() {
    vec3 pos = vertexMotion((u_ObjectToWorld * vec4(a_Position, 1.0)).xyz);
    v_PosWS = pos;
    v_PosOS = a_Position;
    v_NormalWS = objectToWorldNormal(a_Normal);
    v_Color = a_Color * _Color;
    gl_Position = c_ViewProjection * vec4(pos, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec3 v_PosOS;
in vec3 v_NormalWS;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    float glow = dissolve(v_PosOS);
    vec3 n = normalize(v_NormalWS);
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    vec3 col = shade(v_Color.rgb, n, v_PosWS) + pointLights(v_Color.rgb, n, v_PosWS) + rimLight(n, v) + edgeGlow(glow);
    col = applyFog(col, v_PosWS) + slashLight(v_PosWS);
    o_Color = vec4(col, 1.0);
}
#endif
