// The colour transform of a read-back: each channel raised to 1/_Gamma (the scene target is
// already display-ready, so the default 1 copies it as it is).
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform float _Gamma;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec4 c = texture(_MainTex, v_UV);
    o_Color = vec4(pow(max(c.rgb, vec3(0.0)), vec3(1.0 / max(_Gamma, 0.01))), 1.0);
}
#endif
