// A block face of the voxel builders. uv channel 1 says what the face is: x = -1 on a side
// face, else the top face's flag per vertex (1 where the neighbour on that edge or corner is
// solid, always 1 at the centre). Sides take _SideColor; the top takes _Color, falling off
// to _EdgeColor towards the edges that stand open.
#include "LitVaryings.glsl"

uniform vec4 _Color;
uniform vec4 _SideColor;
uniform vec4 _EdgeColor;

#ifdef VERTEX_SHADER
void main() { objectVertex(a_Color); }
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
    vec3 albedo;
    if (v_UV1.x < -0.5) {
        albedo = _SideColor.rgb;
    } else {
        albedo = mix(_EdgeColor.rgb, _Color.rgb, smoothstep(0.0, 0.6, v_UV1.x));
    }
    o_Color = vec4(applyFog(shadeVaryings(albedo * v_Color.rgb), v_PosWS), 1.0);
}
#endif
