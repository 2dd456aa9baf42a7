// The indirect demo's instances: matrix and colour of "_Properties" by instance.
#include "Lighting.glsl"
struct MeshProperties {
    mat4 mat;
    vec4 color;
};
layout(std430) buffer _Properties { MeshProperties props[]; };
#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
out vec4 v_Color;
void main() {
    MeshProperties p = props[gl_InstanceID];
    vec4 pos = p.mat * vec4(a_Position, 1.0);
    v_PosWS = pos.xyz;
    v_NormalWS = normalize(mat3(p.mat) * a_Normal);
    v_Color = p.color;
    gl_Position = c_ViewProjection * pos;
}
#endif
#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec3 v_NormalWS;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = vec4(shadeStatic(v_Color.rgb, normalize(v_NormalWS), v_PosWS), 1.0); }
#endif
