// The low-resolution layer over the full image: covered where the layer holds colour, a little
// see-through where the last scan did not see it yet (objects fade in over a few frames), and
// hidden where the full-size scene is nearer than the layer.
#include "Common.glsl"
#include "Fullscreen.glsl"

uniform sampler2D _MainTex;
uniform int inputWidth;
uniform int inputHeight;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _LowResolutionDepth;
struct PixelInfo {
    vec4 MainColor;
};
layout(std430) buffer pixelArray { PixelInfo pixels[]; };

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 c = texture(_MainTex, v_UV).rgb;
    float cover = smoothstep(0.0, 0.02, max(c.r, max(c.g, c.b)));
    ivec2 px = clamp(ivec2(v_UV * vec2(inputWidth, inputHeight)), ivec2(0), ivec2(max(inputWidth - 1, 0), max(inputHeight - 1, 0)));
    float seen = inputWidth > 0 ? clamp(pixels[px.y * inputWidth + px.x].MainColor.a, 0.0, 1.0) : 1.0;
    float behind = texture(_CameraDepthTexture, v_UV).r < texture(_LowResolutionDepth, v_UV).r - 1e-5 ? 0.0 : 1.0;
    o_Color = vec4(c, cover * behind * mix(0.75, 1.0, seen));
}
#endif
