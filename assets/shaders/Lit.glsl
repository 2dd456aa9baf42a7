// Vertex colour times _Color and _MainTex, lit by the main light with shadows.
#include "LitVaryings.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;  // scale xy, offset zw (scrolled by UVScroll)

#ifdef VERTEX_SHADER
out vec2 v_UV;
out vec2 v_UVMain;
void main() {
    objectVertex(a_Color * _Color);
    v_UV = a_UV;
    v_UVMain = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
in vec2 v_UVMain;
out vec4 o_Color;
void main() {
    vec4 albedo = v_Color * texture(_MainTex, v_UVMain);
    o_Color = vec4(applyFog(shadeVaryings(albedo.rgb), v_PosWS), albedo.a);
}
#endif
