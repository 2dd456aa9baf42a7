// The voxel chunk's preview: instance i is the cube of voxel i of "volumDrawBuffer" (its centre
// in posWS), the mesh scaled by scaleFactor. Voxels with an open top are lighter.
#include "LitVaryings.glsl"

struct GPU_Volum {
    vec4 posWS;
    vec4 neighbor;
    vec4 neighbor1;
    vec4 neighbor2;
};
layout(std430) buffer volumDrawBuffer { GPU_Volum volums[]; };
uniform float scaleFactor;
uniform vec4 _Color;

#ifdef VERTEX_SHADER
void main() {
    GPU_Volum v = volums[gl_InstanceID];
    float shade = v.neighbor2.x > 1.5 ? 0.85 : 1.0;
    worldVertex(vec4(v.posWS.xyz + a_Position * scaleFactor, 1.0), a_Normal, vec4(a_Color.rgb * shade, 1.0) * _Color);
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = vec4(applyFog(shadeVaryings(v_Color.rgb), v_PosWS), 1.0); }
#endif
