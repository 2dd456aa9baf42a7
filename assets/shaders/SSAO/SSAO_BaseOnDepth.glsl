// Ambient occlusion from the depth alone: around each pixel, samples on a small spiral in
// view space that lie in front of the surface by more than ssao_clip (metres) darken it.
// ssao_stepLength is the spiral's radius in metres, ssao_threshod the share of blocked
// samples where the darkening starts and ssao_smooth its softness; the image is multiplied
// by ssao_Col where occluded. The blit source is not read.
#include "Common.glsl"
#include "Fullscreen.glsl"

uniform sampler2D _CameraDepthTexture;
uniform vec4 ssao_Col;
uniform float ssao_threshod;
uniform float ssao_smooth;
uniform float ssao_stepLength;
uniform float ssao_clip;

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;

vec3 viewPos(vec2 uv) {
    float d = texture(_CameraDepthTexture, uv).r;
    vec4 p = inverse(c_Projection) * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    return p.xyz / p.w;
}

void main() {
    float d = texture(_CameraDepthTexture, v_UV).r;
    if (d >= 0.99999) {
        o_Color = vec4(1.0);
        return;
    }
    vec3 p = viewPos(v_UV);
    float dist = length(p);
    float blocked = 0.0;
    const int N = 8;
    for (int i = 0; i < N; ++i) {
        float a = float(i) * 2.39996 + hash13(vec3(gl_FragCoord.xy, 0.0)) * 6.2831;
        float r = ssao_stepLength * (0.35 + 0.65 * float(i + 1) / float(N));
        vec3 q = p + vec3(cos(a), sin(a), 0.0) * r;
        vec4 c = c_Projection * vec4(q, 1.0);
        vec2 uv = c.xy / c.w * 0.5 + 0.5;
        vec3 s = viewPos(uv);
        float ahead = length(q) - length(s);
        // Only nearby occluders count.
        blocked += (ahead > ssao_clip && ahead < ssao_stepLength * 4.0) ? 1.0 : 0.0;
    }
    blocked /= float(N);
    float ao = smoothstep(ssao_threshod, ssao_threshod + max(ssao_smooth, 1e-4), blocked) * clamp(1.0 - dist / 60.0, 0.0, 1.0);
    o_Color = vec4(mix(vec3(1.0), ssao_Col.rgb, ao), 1.0);
}
#endif
