// Shadow caster of avatars and weapons: it shakes and dissolves with the model.
#include "AvatarCommon.glsl"

#ifdef VERTEX_SHADER
out vec3 v_PosOS;
void main() {
    vec3 pos = vertexMotion((u_ObjectToWorld * vec4(a_Position, 1.0)).xyz);
    v_PosOS = a_Position;
    gl_Position = c_ViewProjection * vec4(pos, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosOS;
void main() { dissolve(v_PosOS); }
#endif
