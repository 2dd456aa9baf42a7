// One body instance per draw instance, placed by its record in _Properties (world space),
// glowing in its colour.
#include "Common.glsl"

uniform vec4 _Color;
uniform float _Emission;

struct MeshProperties {
    float m[16];
    float c[4];
    float uv[2];
};
layout(std430) buffer _Properties { MeshProperties props[]; };

#ifdef VERTEX_SHADER
out vec4 v_Color;
out vec3 v_NormalWS;
void main() {
    MeshProperties p = props[gl_InstanceID];
    mat4 m = mat4(p.m[0], p.m[1], p.m[2], p.m[3], p.m[4], p.m[5], p.m[6], p.m[7], p.m[8], p.m[9], p.m[10], p.m[11],
                  p.m[12], p.m[13], p.m[14], p.m[15]);
    v_Color = vec4(p.c[0], p.c[1], p.c[2], 1.0) * _Color;
    v_NormalWS = normalize(mat3(m) * a_Normal + vec3(0.0, 1e-5, 0.0));
    gl_Position = c_ViewProjection * m * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 v_Color;
in vec3 v_NormalWS;
out vec4 o_Color;
void main() {
    float ndl = max(dot(normalize(v_NormalWS), l_DirToLight.xyz), 0.0);
    vec3 c = v_Color.rgb * (l_Ambient.rgb + l_Color.rgb * ndl + vec3(_Emission));
    o_Color = vec4(c, 1.0);
}
#endif
