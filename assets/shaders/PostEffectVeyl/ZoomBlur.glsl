// A radial blur towards _focusScreenPosition (0..1 of the screen): _focusDetail samples along
// the line to the centre, reaching _focusPower hundredths of the way at the reference width
// _referenceResolutionX (narrower screens reach as far in their own pixels).
#include "Fullscreen.glsl"
uniform sampler2D _MainTex;
uniform float _focusPower;
uniform int _focusDetail;
uniform vec4 _focusScreenPosition;
uniform int _referenceResolutionX;
#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() {
    int n = clamp(_focusDetail, 1, 32);
    vec2 size = vec2(textureSize(_MainTex, 0));
    float scale = float(max(_referenceResolutionX, 1)) / max(size.x, 1.0);
    vec2 dir = (_focusScreenPosition.xy - v_UV) * (_focusPower * 0.01) * clamp(scale, 0.25, 4.0);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < n; ++i) sum += texture(_MainTex, v_UV + dir * (float(i) / float(n))).rgb;
    o_Color = vec4(sum / float(n), 1.0);
}
#endif
