// An after-image: the part's texture in _AfterImageColor, brightest along its silhouette
// (_RimColor, _RimScale), fading with the colour's alpha over its life. Each copy culls by its
// "_CullMode" and draws a pixel once, with its "_StencilRef": the newer copies (higher references,
// drawn first) keep the pixels they cover, and a copy's overlapping parts do not add up. The
// copies sit a little behind in depth: where the character still stands, it hides them.
#include "WorldVaryings.glsl"

uniform vec4 _AfterImageColor;
uniform sampler2D _AfterImageMainTex;
uniform float _RimScale;
uniform vec4 _RimColor;

#ifdef VERTEX_SHADER
out vec2 v_UV;
void main() {
    objectVertex(a_Color);
    v_UV = a_UV;
}
#endif

#ifdef FRAGMENT_SHADER
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    float rim = pow(1.0 - clamp(abs(dot(normalize(v_NormalWS), v)), 0.0, 1.0), 2.0) * _RimScale;
    // A ghost in the copy's colour, lighter where the part was light: dark armour still shows.
    vec3 base = v_Color.rgb * texture(_AfterImageMainTex, v_UV).rgb;
    float shade = 0.45 + 0.35 * dot(base, vec3(0.299, 0.587, 0.114));
    vec3 col = _AfterImageColor.rgb * shade + _RimColor.rgb * rim;
    o_Color = vec4(col * _AfterImageColor.a, _AfterImageColor.a);
}
#endif
