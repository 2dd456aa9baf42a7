// The two-point trail's strip: _Color times _MainTex, strongest at its head (u = 0) and along its
// middle (v = 0.5), fading to nothing at its tail and edges, and as a whole with
// _blendAlphaFactor (10 whole, 0 gone).
#include "UnlitVaryings.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _blendAlphaFactor;

#ifdef VERTEX_SHADER
void main() { unlitVertex(a_Color * _Color, a_UV); }
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
    vec4 c = v_Color * texture(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw);
    float head = 1.0 - clamp(v_UV.x, 0.0, 1.0);
    float middle = 1.0 - abs(v_UV.y * 2.0 - 1.0);
    float fade = clamp(_blendAlphaFactor * 0.1, 0.0, 1.0);
    o_Color = vec4(c.rgb, c.a * head * (0.35 + 0.65 * middle) * fade);
}
#endif
