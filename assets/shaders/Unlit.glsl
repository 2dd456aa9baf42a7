// Vertex colour times _Color and _MainTex, no lighting (trails, glows, markers).
#include "Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;  // scale xy, offset zw (scrolled by UVScroll)

#ifdef VERTEX_SHADER
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color * _Color;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = v_Color * texture(_MainTex, v_UV); }
#endif
