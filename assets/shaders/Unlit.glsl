// Vertex colour times _Color and _MainTex, no lighting (trails, glows, markers).
#include "UnlitVaryings.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;  // scale xy, offset zw (scrolled by UVScroll)

#ifdef VERTEX_SHADER
void main() { unlitVertex(a_Color * _Color, a_UV * _MainTex_ST.xy + _MainTex_ST.zw); }
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = v_Color * texture(_MainTex, v_UV); }
#endif
