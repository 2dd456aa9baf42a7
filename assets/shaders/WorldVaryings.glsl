// What a vertex hands its fragment in world space: position, normal and colour. worldVertex()
// writes them with the clip position; objectVertex() places the mesh's own vertex by the
// object's matrix.
#include "Common.glsl"

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
out vec4 v_Color;
void worldVertex(vec4 posWS, vec3 normalWS, vec4 color) {
    v_PosWS = posWS.xyz;
    v_NormalWS = normalWS;
    v_Color = color;
    gl_Position = c_ViewProjection * posWS;
}
void objectVertex(vec4 color) {
    worldVertex(u_ObjectToWorld * vec4(a_Position, 1.0), objectToWorldNormal(a_Normal), color);
}
#else
in vec3 v_PosWS;
in vec3 v_NormalWS;
in vec4 v_Color;
#endif
