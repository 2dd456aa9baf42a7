// Ink lines where the image's brightness changes sharply: OutlineColor over the picture by
// how far the local contrast passes _OutlineTheshold (softened by _OutlineSmooth); the samples
// lie _OutlineWidth texels apart times a few.
#include "Fullscreen.glsl"
uniform sampler2D _MainTex;
uniform vec4 OutlineColor;
uniform float _OutlineTheshold;
uniform float _OutlineSmooth;
uniform float _OutlineWidth;
#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
float luma(vec2 uv) { return dot(texture(_MainTex, uv).rgb, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 t = (1.0 + 10.0 * _OutlineWidth) / vec2(textureSize(_MainTex, 0));
    float gx = luma(v_UV + vec2(t.x, 0.0)) - luma(v_UV - vec2(t.x, 0.0));
    float gy = luma(v_UV + vec2(0.0, t.y)) - luma(v_UV - vec2(0.0, t.y));
    float edge = smoothstep(_OutlineTheshold, _OutlineTheshold + max(_OutlineSmooth, 1e-4), length(vec2(gx, gy)));
    vec3 c = texture(_MainTex, v_UV).rgb;
    o_Color = vec4(mix(c, OutlineColor.rgb, edge * OutlineColor.a), 1.0);
}
#endif
