// Ambient occlusion from the depth alone: samples in the hemisphere over each pixel's surface
// (its normal from the depth) that have scene in front of them by more than ssao_clip (metres)
// count as blocked. ssao_stepLength is the hemisphere's radius in metres, ssao_threshod the
// share of blocked samples where the darkening starts and ssao_smooth its softness; the image
// is multiplied by ssao_Col where occluded. The blit source is not read.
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
    // The surface's normal from the neighbouring pixels, turned to face the camera.
    vec3 n = normalize(cross(dFdx(p), dFdy(p)));
    if (dot(n, p) > 0.0) n = -n;
    float dist = length(p);
    // A fixed turn per pixel of a 4 x 4 tile keeps the pattern even.
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    float turn = float(cell.x * 4 + cell.y) * 0.3927;
    float blocked = 0.0;
    const int N = 8;
    for (int i = 0; i < N; ++i) {
        float a = float(i) * 2.39996 + turn;
        float h = (float(i) + 0.5) / float(N);
        vec3 r = vec3(cos(a) * sqrt(1.0 - h * h), sin(a) * sqrt(1.0 - h * h), h);
        // Into the hemisphere around the normal.
        vec3 t = normalize(abs(n.y) < 0.99 ? cross(n, vec3(0.0, 1.0, 0.0)) : cross(n, vec3(1.0, 0.0, 0.0)));
        vec3 b = cross(n, t);
        vec3 dir = t * r.x + b * r.y + n * r.z;
        vec3 q = p + dir * ssao_stepLength * (0.3 + 0.7 * h) + n * 0.02;
        vec4 c = c_Projection * vec4(q, 1.0);
        vec2 uv = c.xy / c.w * 0.5 + 0.5;
        vec3 s = viewPos(uv);
        float ahead = length(q) - length(s);
        // The scene lies in front of the sample: it is blocked; far in front does not count.
        blocked += (ahead > ssao_clip && ahead < ssao_stepLength * 3.0) ? 1.0 : 0.0;
    }
    blocked /= float(N);
    float ao = smoothstep(ssao_threshod, ssao_threshod + max(ssao_smooth, 1e-4), blocked) * clamp(1.0 - dist / 60.0, 0.0, 1.0);
    o_Color = vec4(mix(vec3(1.0), ssao_Col.rgb, ao), 1.0);
}
#endif
