// What a vertex hands its fragment in world space: position, normal and colour, and the mesh's
// second uv channel (v_UV1: lightmap coordinates, or data of the mesh's own). worldVertex()
// writes them with the clip position; objectVertex() places the mesh's own vertex by the
// object's matrix.
#include "Common.glsl"

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
out vec4 v_Color;
out vec2 v_UV1;
void worldVertex(vec4 posWS, vec3 normalWS, vec4 color) {
    v_PosWS = posWS.xyz;
    v_NormalWS = normalWS;
    v_Color = color;
    v_UV1 = a_UV1;
    gl_Position = c_ViewProjection * posWS;
}
void objectVertex(vec4 color) {
    worldVertex(u_ObjectToWorld * vec4(a_Position, 1.0), objectToWorldNormal(a_Normal), color);
}
#else
in vec3 v_PosWS;
in vec3 v_NormalWS;
in vec4 v_Color;
in vec2 v_UV1;
#endif
