// Vertex colour times _Color and _MainTex, lit by the main light with shadows.
#include "Lighting.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;  // scale xy, offset zw (scrolled by UVScroll)

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
out vec4 v_Color;
out vec2 v_UV;
out vec2 v_UVMain;
void main() {
    vec4 pos = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_PosWS = pos.xyz;
    v_NormalWS = objectToWorldNormal(a_Normal);
    v_Color = a_Color * _Color;
    v_UV = a_UV;
    v_UVMain = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = c_ViewProjection * pos;
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec3 v_NormalWS;
in vec4 v_Color;
in vec2 v_UV;
in vec2 v_UVMain;
out vec4 o_Color;
void main() {
    vec4 albedo = v_Color * texture(_MainTex, v_UVMain);
    vec3 col = shadeStatic(albedo.rgb, normalize(v_NormalWS), v_PosWS);
    o_Color = vec4(applyFog(col, v_PosWS), albedo.a);
}
#endif
