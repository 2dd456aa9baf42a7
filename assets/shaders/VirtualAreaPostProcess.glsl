// The battle area: a sphere (centre VirtualAreaInfo.xyz, radius .w). The scene inside is left
// alone; outside it sinks into a dark, cold tint; where the ground meets the sphere a warm rim
// glows, and the sphere's wall shows faint lines where the view passes through it. A radius of
// 0 or less leaves nothing inside.
#include "Common.glsl"
#include "Fullscreen.glsl"

uniform sampler2D _MainTex;
uniform sampler2D _CameraDepthTexture;
uniform vec4 VirtualAreaInfo;
uniform mat4 c_CameraInvProjection;
uniform mat4 c_MATRIX_I_V;
uniform vec4 _EdgeColor;
uniform vec4 _WallColor;
uniform vec4 _OutsideColor;
uniform float _EdgeWidth;
uniform float _Softness;
uniform float _OutsideStrength;

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;

// Where the view ray leaves the sphere (camera inside) or first meets it; -1 when it misses.
float sphereHit(vec3 origin, vec3 dir, vec3 centre, float radius) {
    vec3 oc = origin - centre;
    float b = dot(oc, dir);
    float c = dot(oc, oc) - radius * radius;
    float h = b * b - c;
    if (h < 0.0) return -1.0;
    h = sqrt(h);
    float t = c < 0.0 ? -b + h : -b - h;
    return t;
}

void main() {
    vec4 scene = texture(_MainTex, v_UV);
    float depth = texture(_CameraDepthTexture, v_UV).r;
    vec4 view = c_CameraInvProjection * vec4(v_UV * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    view /= view.w;
    vec3 world = (c_MATRIX_I_V * vec4(view.xyz, 1.0)).xyz;
    vec3 eye = (c_MATRIX_I_V * vec4(0.0, 0.0, 0.0, 1.0)).xyz;

    vec3 centre = VirtualAreaInfo.xyz;
    float radius = VirtualAreaInfo.w;
    float d = distance(world, centre);

    // 0 inside, 1 outside, soft across the boundary.
    float outside = radius > 0.0 ? smoothstep(radius - _Softness, radius + _Softness, d) : 1.0;

    float lum = dot(scene.rgb, vec3(0.299, 0.587, 0.114));
    vec3 dim = _OutsideColor.rgb + vec3(lum) * 0.26 * vec3(0.75, 0.85, 1.0);
    vec3 color = mix(scene.rgb, dim, outside * _OutsideStrength);

    if (radius > 0.0) {
        // The rim on the ground and on whatever crosses the boundary.
        float rim = 1.0 - smoothstep(0.0, _EdgeWidth, abs(d - radius));
        float pulse = 0.8 + 0.2 * sin(c_Time.x * 4.0 - d * 0.8);
        color += _EdgeColor.rgb * rim * pulse * 1.4;

        // The wall in front of a point outside: faint latitude and longitude lines.
        vec3 dir = normalize(world - eye);
        float t = sphereHit(eye, dir, centre, radius);
        float along = distance(world, eye);
        if (t > 0.0 && t < along && outside > 0.0) {
            vec3 n = normalize(eye + dir * t - centre);
            float lon = atan(n.z, n.x) * 12.0 / 3.14159265;
            float lat = asin(clamp(n.y, -1.0, 1.0)) * 12.0 / 3.14159265;
            vec2 cell = abs(fract(vec2(lon, lat)) - 0.5);
            float line = 1.0 - smoothstep(0.0, 0.06, 0.5 - max(cell.x, cell.y));
            float facing = 1.0 - abs(dot(n, dir));
            color += _WallColor.rgb * (0.05 + 0.22 * line) * (0.4 + 0.6 * facing) * outside;
        }
    }
    o_Color = vec4(color, scene.a);
}
#endif
