// One tile of a 10 x 10 colour field: blendST is (offset x, offset y, scale, unused), so the
// tile's own UV maps to offset + uv * scale of the field.
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform vec4 blendST;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 field = blendST.xy + v_UV * blendST.z;
    // A hue sweep across the field with a ring in every tile, so neighbouring layers differ.
    vec3 hue = 0.5 + 0.5 * cos(6.2831853 * (field.x + field.y * 0.37 + vec3(0.0, 0.33, 0.67)));
    float ring = smoothstep(0.36, 0.4, length(v_UV - 0.5)) - smoothstep(0.44, 0.48, length(v_UV - 0.5));
    o_Color = vec4(mix(hue, vec3(1.0), ring), 1.0);
}
#endif
