// The cull bench's tiles: instance i is the square of tile i of "frameBufferAppend" (centre,
// size), the mesh scaled to it; tiles beyond circleRange of the origin are dropped.
#include "Lighting.glsl"
uniform float circleRange;
layout(std430) buffer frameBufferAppend { uint tileCount; uint t0; uint t1; uint t2; vec4 tiles[]; };
#ifdef VERTEX_SHADER
out vec3 v_PosWS;
void main() {
    vec4 t = tiles[gl_InstanceID];
    vec3 p = t.xyz + vec3(a_Position.x * t.w, a_Position.y, a_Position.z * t.w);
    if (length(t.xz) > circleRange) p = vec3(0.0, -1e5, 0.0);
    v_PosWS = p;
    gl_Position = c_ViewProjection * vec4(p, 1.0);
}
#endif
#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
out vec4 o_Color;
void main() { o_Color = vec4(shadeStatic(vec3(0.45, 0.6, 0.35), vec3(0.0, 1.0, 0.0), v_PosWS, v_PosWS.xz), 1.0); }
#endif
