// Bloom: PREFILTER keeps what is brighter than _Threshold (soft knee); COMBINE adds the blurred
// bright image (_BloomTex) times _Intensity onto the scene.
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform float _Threshold;
uniform float _Intensity;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
#ifdef PREFILTER
    float b = max(c.r, max(c.g, c.b));
    float knee = 0.25;
    float soft = clamp(b - _Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float w = max(soft, b - _Threshold) / max(b, 1e-4);
    o_Color = vec4(c * w, 1.0);
#else
    o_Color = vec4(c + texture(_BloomTex, v_UV).rgb * _Intensity, 1.0);
#endif
}
#endif
