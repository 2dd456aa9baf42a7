// A separable Gaussian blur of _MainTex: pass 0 blurs along x, pass 1 along y, nine taps
// _BlurSize apart (in texture units).
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform float _BlurSize;
in vec2 v_UV;
out vec4 o_Color;
void main() {
#ifdef BLUR_HORIZONTAL
    vec2 stepUv = vec2(_BlurSize, 0.0);
#else
    vec2 stepUv = vec2(0.0, _BlurSize * 16.0 / 9.0);
#endif
    const float weight[5] = float[5](0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162);
    vec4 sum = texture(_MainTex, v_UV) * weight[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, v_UV + stepUv * float(i)) * weight[i];
        sum += texture(_MainTex, v_UV - stepUv * float(i)) * weight[i];
    }
    o_Color = vec4(sum.rgb, 1.0);
}
#endif
