// The indirect demo's instances: matrix and colour of "_Properties" by instance.
#include "LitVaryings.glsl"
struct MeshProperties {
    mat4 mat;
    vec4 color;
};
layout(std430) buffer _Properties { MeshProperties props[]; };
#ifdef VERTEX_SHADER
void main() {
    MeshProperties p = props[gl_InstanceID];
    worldVertex(p.mat * vec4(a_Position, 1.0), normalize(mat3(p.mat) * a_Normal), p.color);
}
#endif
#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = vec4(shadeVaryings(v_Color.rgb), 1.0); }
#endif
