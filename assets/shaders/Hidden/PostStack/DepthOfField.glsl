// Depth of field: the scene mixed towards its blurred copy (_BlurTex) by how far each pixel's
// depth lies outside the focus: _FocusParams = (focus distance, sharp range, max blur).
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 _FocusParams;
uniform vec4 _ZParams;  // near, far, orthographic
in vec2 v_UV;
out vec4 o_Color;
float viewDepth(float d) {
    float n = _ZParams.x, f = _ZParams.y;
    float z = d * 2.0 - 1.0;
    if (_ZParams.z > 0.5) return n + (z * 0.5 + 0.5) * (f - n);
    return 2.0 * n * f / (f + n - z * (f - n));
}
void main() {
    vec3 sharp = texture(_MainTex, v_UV).rgb;
    vec3 soft = texture(_BlurTex, v_UV).rgb;
    float d = texture(_CameraDepthTexture, v_UV).r;
    float z = d >= 1.0 ? _ZParams.y : viewDepth(d);
    float coc = clamp((abs(z - _FocusParams.x) - _FocusParams.y) / max(_FocusParams.y, 1e-3), 0.0, 1.0);
    o_Color = vec4(mix(sharp, soft, coc * _FocusParams.z), 1.0);
}
#endif
