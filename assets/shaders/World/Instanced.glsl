// Instanced low-poly scatter: instance i stands at instanceToWorld[i] (a matrix whose corner
// is 0 is read as 1), coloured by its vertex colours.
#include "Lighting.glsl"

uniform vec4 _Color;
layout(std430) buffer instanceToWorld { mat4 instances[]; };

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
out vec4 v_Color;
void main() {
    mat4 m = instances[gl_InstanceID];
    m[3].w = 1.0;
    vec4 pos = m * vec4(a_Position, 1.0);
    v_PosWS = pos.xyz;
    v_NormalWS = normalize(transpose(inverse(mat3(m))) * a_Normal);
    v_Color = a_Color * _Color;
    gl_Position = c_ViewProjection * pos;
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec3 v_NormalWS;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec3 col = shadeStatic(v_Color.rgb, normalize(v_NormalWS), v_PosWS);
    o_Color = vec4(applyFog(col, v_PosWS), 1.0);
}
#endif
