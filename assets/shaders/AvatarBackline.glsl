// The parts of a model hidden behind other things, drawn see-through in backlineColor. The
// pass draws over a lower stencil than its "_BacklineStencilRef" and writes it, so each pixel
// takes one layer: a monster's back line (1) shows only over the scene, the player's (128, as
// its body writes) over the scene and over every other avatar, never over its own body.
#include "AvatarCommon.glsl"
#include "WorldVaryings.glsl"

#ifdef VERTEX_SHADER
void main() {
    vec3 pos = avatarVertex();
    v_PosWS = pos;
    v_NormalWS = objectToWorldNormal(a_Normal);
    // Counted as hidden only well behind something: parts that dip into the floor stay plain.
    vec4 posVS = c_View * vec4(pos, 1.0);
    posVS.z -= 0.2;
    gl_Position = c_Projection * posVS;
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
    dissolve(v_PosOS);
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    float f = 1.0 - clamp(dot(normalize(v_NormalWS), v), 0.0, 1.0);
    o_Color = vec4(backlineColor.rgb, clamp(backlineFill + backlineEdge * f, 0.0, 1.0));
}
#endif
