// Writes the camera's depth into the bound depth target. The pass binds no source: the depth
// is the pass's own "_CameraDepthTexture"; "_ScaleBiasRT" (-1, 1, -1, 1) flips v for a
// projection flipped into a texture, (1, 0, 1, 1) keeps it.
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ScaleBiasRT;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 uv = vec2(v_UV.x, v_UV.y * _ScaleBiasRT.x + _ScaleBiasRT.y);
    gl_FragDepth = texture(_CameraDepthTexture, uv).r;
    o_Color = vec4(0.0);
}
#endif
