// What every UI material shares: positions in screen pixels, the texture and the vertex colour.
// The includer writes the fragment stage's main(); v_Color and v_UV reach it.
uniform mat4 u_ScreenToClip;
uniform sampler2D _MainTex;

#ifdef VERTEX_SHADER
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = u_ScreenToClip * vec4(a_Position, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT_SHADER
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
#endif
