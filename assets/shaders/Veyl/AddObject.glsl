// A glowing object for the additive layer: its colour brighter towards the view-facing middle
// and fading at the silhouette.
#include "WorldVaryings.glsl"

uniform vec4 _Color;
uniform float _Intensity;

#ifdef VERTEX_SHADER
void main() {
    worldVertex(u_ObjectToWorld * vec4(a_Position, 1.0), objectToWorldNormal(a_SmoothNormal), a_Color * _Color);
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    float facing = abs(dot(normalize(v_NormalWS), v));
    float pulse = 0.85 + 0.15 * sin(c_Time.x * 3.0);
    o_Color = vec4(v_Color.rgb * _Intensity * pulse * (0.25 + 0.75 * facing * facing), 1.0);
}
#endif
