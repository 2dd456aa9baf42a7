// Instanced low-poly scatter: instance i stands at instanceToWorld[i] (a matrix whose corner
// is 0 is read as 1), coloured by its vertex colours.
#include "LitVaryings.glsl"
#include "World/InstanceToWorld.glsl"

uniform vec4 _Color;

#ifdef VERTEX_SHADER
void main() {
    mat4 m = instanceToWorldMatrix();
    worldVertex(m * vec4(a_Position, 1.0), normalize(transpose(inverse(mat3(m))) * a_Normal), a_Color * _Color);
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() { o_Color = vec4(applyFog(shadeVaryings(v_Color.rgb), v_PosWS), 1.0); }
#endif
