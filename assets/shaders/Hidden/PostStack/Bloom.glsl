// Bloom: PREFILTER keeps what is brighter than _Threshold (soft knee), at a quarter of the
// source's size; COMBINE adds the blurred bright image (_BloomTex) times _Intensity onto the scene.
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform sampler2D _BloomTex;
uniform float _Threshold;
uniform float _Intensity;
in vec2 v_UV;
out vec4 o_Color;
#ifdef PREFILTER
vec3 bright(vec3 c) {
    float b = max(c.r, max(c.g, c.b));
    float knee = 0.25;
    float soft = clamp(b - _Threshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 1e-4);
    float w = max(soft, b - _Threshold) / max(b, 1e-4);
    return c * w;
}
#endif
void main() {
#ifdef PREFILTER
    // Into a smaller target: each of four taps averages a 2 x 2 block of the source and keeps
    // what is bright in it, so the glow starts from blocks as small as at half size.
    vec2 t = 1.0 / vec2(textureSize(_MainTex, 0));
    vec3 sum = bright(texture(_MainTex, v_UV + vec2(-t.x, -t.y)).rgb) + bright(texture(_MainTex, v_UV + vec2(t.x, -t.y)).rgb) +
               bright(texture(_MainTex, v_UV + vec2(-t.x, t.y)).rgb) + bright(texture(_MainTex, v_UV + vec2(t.x, t.y)).rgb);
    o_Color = vec4(sum * 0.25, 1.0);
#else
    vec3 c = texture(_MainTex, v_UV).rgb;
    o_Color = vec4(c + texture(_BloomTex, v_UV).rgb * _Intensity, 1.0);
#endif
}
#endif
