// What an unlit vertex hands its fragment: colour and uv. unlitVertex() writes them with the
// clip position of the mesh's own vertex.
#include "Common.glsl"

#ifdef VERTEX_SHADER
out vec4 v_Color;
out vec2 v_UV;
void unlitVertex(vec4 color, vec2 uv) {
    v_Color = color;
    v_UV = uv;
    gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0);
}
#else
in vec4 v_Color;
in vec2 v_UV;
#endif
