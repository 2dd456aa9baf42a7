// Shows the layers of "pageArray" as a 10 x 10 grid over the mesh's UV (layer 0 bottom left).
#include "Common.glsl"

uniform sampler2DArray pageArray;

#ifdef VERTEX_SHADER
out vec2 v_UV;
void main() {
    v_UV = a_UV;
    gl_Position = c_ViewProjection * u_ObjectToWorld * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 cell = floor(clamp(v_UV, 0.0, 0.9999) * 10.0);
    float layer = cell.y * 10.0 + cell.x;
    o_Color = vec4(texture(pageArray, vec3(fract(v_UV * 10.0), layer)).rgb, 1.0);
}
#endif
