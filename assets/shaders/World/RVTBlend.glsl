// One page of the virtual texture: the leaf's rectangle of the map (blendST: left, bottom,
// scale in map coordinates 0..1) painted with grass and dirt, blended by the map-wide mask.
#include "Fullscreen.glsl"

uniform vec4 blendST;
uniform sampler2D _GrassTex;
uniform sampler2D _DirtTex;
uniform sampler2D _MaskTex;
uniform float _MapWorldSize;
uniform float _Tiling;

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec2 mapUV = blendST.xy + v_UV * blendST.z;
    vec2 world = mapUV * _MapWorldSize * _Tiling;
    vec3 grass = texture(_GrassTex, fract(world)).rgb;
    vec3 dirt = texture(_DirtTex, fract(world * 0.7)).rgb;
    float m = texture(_MaskTex, mapUV).r;
    o_Color = vec4(mix(grass, dirt, smoothstep(0.45, 0.75, m)), 1.0);
}
#endif
