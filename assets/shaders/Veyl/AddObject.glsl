// A glowing object for the additive layer: its colour brighter towards the view-facing middle
// and fading at the silhouette.
#include "Common.glsl"

uniform vec4 _Color;
uniform float _Intensity;

#ifdef VERTEX_SHADER
out vec4 v_Color;
out vec3 v_NormalWS;
out vec3 v_PosWS;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_PosWS = world.xyz;
    v_NormalWS = objectToWorldNormal(a_SmoothNormal);
    v_Color = a_Color * _Color;
    gl_Position = c_ViewProjection * world;
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 v_Color;
in vec3 v_NormalWS;
in vec3 v_PosWS;
out vec4 o_Color;
void main() {
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    float facing = abs(dot(normalize(v_NormalWS), v));
    float pulse = 0.85 + 0.15 * sin(c_Time.x * 3.0);
    o_Color = vec4(v_Color.rgb * _Intensity * pulse * (0.25 + 0.75 * facing * facing), 1.0);
}
#endif
