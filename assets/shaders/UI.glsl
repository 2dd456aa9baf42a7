// UI quads: the texture tinted by the vertex colour.
// Shaders of UI materials include UIQuad.glsl and keep its inputs and u_ScreenToClip.
#include "UIQuad.glsl"

#ifdef FRAGMENT_SHADER
void main() {
    o_Color = texture(_MainTex, v_UV) * v_Color;
}
#endif
