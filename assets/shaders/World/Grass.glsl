// Instanced grass tufts: instance i at instanceToWorld[i]. Each tuft bends with its height
// away from what pushes it: the cell grid of the box grass ("clusterBuffer", cell side
// clusterWidth, clusterTotalWidth x clusterTotalHeight around centerOffset) and the
// interacting object ("_interactiveObject": position, radius); a little wind sways it. Its
// colour comes from the colour map ("_ColorMap" placed by "_ColorMapUV": min x, min z, size,
// on) where one is set, else from the base and tip colours.
#include "LitVaryings.glsl"
#include "World/InstanceToWorld.glsl"

uniform vec4 _BaseColor;
uniform vec4 _TipColor;
uniform float _BendStrength;
// clusterWidth, clusterTotalWidth, clusterTotalHeight and centerOffset come with Lighting.glsl.
uniform vec4 _interactiveObject;
uniform sampler2D _ColorMap;
uniform vec4 _ColorMapUV;
layout(std430) buffer clusterBuffer { vec4 cells[]; };

#ifdef VERTEX_SHADER
vec3 cellPush(vec3 rootWS) {
    int w = int(clusterTotalWidth), h = int(clusterTotalHeight);
    if (w <= 0 || h <= 0 || clusterWidth <= 0.0) return vec3(0.0);
    vec2 origin = centerOffset.xz - vec2(w, h) * clusterWidth * 0.5;
    ivec2 c = ivec2(floor((rootWS.xz - origin) / clusterWidth));
    if (c.x < 0 || c.y < 0 || c.x >= w || c.y >= h) return vec3(0.0);
    vec4 cell = cells[c.y * w + c.x];
    return vec3(cell.x, 0.0, cell.z);
}
void main() {
    mat4 m = instanceToWorldMatrix();
    vec3 root = m[3].xyz;
    vec4 pos = m * vec4(a_Position, 1.0);
    float up = clamp(a_Position.y / 0.55, 0.0, 1.0);
    vec3 bend = cellPush(root);
    if (_interactiveObject.w > 0.0) {
        vec2 d = root.xz - _interactiveObject.xz;
        float s = 1.0 - clamp(length(d) / _interactiveObject.w, 0.0, 1.0);
        if (s > 0.0) bend += vec3(normalize(d + 1e-4).x, 0.0, normalize(d + 1e-4).y) * s;
    }
    float sway = sin(c_Time.x * 1.7 + root.x * 0.6 + root.z * 0.4) * 0.06;
    pos.xz += (bend.xz * _BendStrength + vec2(sway, sway * 0.5)) * up * up;
    pos.y -= length(bend.xz) * _BendStrength * 0.35 * up * up;
    vec3 base = _BaseColor.rgb;
    if (_ColorMapUV.w > 0.5 && _ColorMapUV.z > 0.0)
        base = texture(_ColorMap, (root.xz - _ColorMapUV.xy) / _ColorMapUV.z).rgb;
    worldVertex(pos, vec3(0.0, 1.0, 0.0), vec4(mix(base * 0.75, mix(base, _TipColor.rgb, 0.5), up), 1.0));
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = vec4(applyFog(shadeVaryings(v_Color.rgb), v_PosWS), 1.0); }
#endif
