// Nine taps of a Gaussian along _BlurDir (uv step per tap).
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform vec4 _BlurDir;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    const float weight[5] = float[5](0.2270270270, 0.1945945946, 0.1216216216, 0.0540540541, 0.0162162162);
    vec3 sum = texture(_MainTex, v_UV).rgb * weight[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(_MainTex, v_UV + _BlurDir.xy * float(i)).rgb * weight[i];
        sum += texture(_MainTex, v_UV - _BlurDir.xy * float(i)).rgb * weight[i];
    }
    o_Color = vec4(sum, 1.0);
}
#endif
