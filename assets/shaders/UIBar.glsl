// A bar over its rectangle (uv 0..1 along it): the current value _ColorFactor2 in _Color2,
// the trailing value _ColorFactor1 behind it in _Color1, the rest _BackColor, inside a
// border of _Border.xy (fractions of width and height). The vertex colour multiplies it all
// (a fader's alpha).
#include "UIQuad.glsl"

uniform float _ColorFactor1;
uniform float _ColorFactor2;
uniform vec4 _Color1;
uniform vec4 _Color2;
uniform vec4 _BackColor;
uniform vec4 _BorderColor;
uniform vec4 _Border;

#ifdef FRAGMENT_SHADER
void main() {
    vec2 inner = (v_UV - _Border.xy) / max(vec2(1.0) - 2.0 * _Border.xy, vec2(1e-4));
    vec4 c;
    if (inner.x < 0.0 || inner.y < 0.0 || inner.x > 1.0 || inner.y > 1.0) {
        c = _BorderColor;
    } else {
        c = _BackColor;
        if (inner.x <= clamp(_ColorFactor1, 0.0, 1.0)) c = _Color1;
        if (inner.x <= clamp(_ColorFactor2, 0.0, 1.0)) {
            // Lighter along the top, a thin shine line under it.
            float shade = mix(0.72, 1.12, inner.y);
            c = vec4(_Color2.rgb * shade, _Color2.a);
            if (inner.y > 0.78 && inner.y < 0.9) c.rgb = mix(c.rgb, vec3(1.0), 0.25);
        }
    }
    o_Color = c * texture(_MainTex, v_UV) * v_Color;
}
#endif
