// Adds the blit source onto the image.
#include "Fullscreen.glsl"
uniform sampler2D _MainTex;
#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb, 1.0); }
#endif
