// The avatar and weapon look: rim light by state, dissolve, vertex shake, weapon melt-in.
#include "Lighting.glsl"

uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _RimThreshod;
uniform float _RimSmooth;
uniform vec4 _OutlineColor_;
uniform float _OutlineWidth_;
uniform float _OutlineZ_;
uniform vec4 backlineColor;
uniform float backlineFill;      // the back line's opacity facing the camera
uniform float backlineEdge;      // added towards its silhouette
uniform float fadeBlockRange;    // with _CLIP_FADE: 0 hidden, 1 shown
uniform vec4 _vertexMotionDir;   // xyz direction, w phase
uniform float _vertexMotionRange;
uniform vec4 cullTargetPosWS;    // the player's position + 1 m up (set by the player's agent)
#ifdef WEAPON
uniform float _MeltThreshod;     // 1 melted away, 0 whole
uniform float _RimColorFactor;
uniform vec4 _MeltEdgeColor;
#endif

#ifdef SLASH_LIGHT
uniform vec4 slashColor;
uniform float slashSmooth;
uniform float slashColorPow;
uniform mat4 SlashPlaneMatrix;  // world to the slash's space: origin at the hit, y off the blade's plane
#endif

const vec3 kFadeEdgeColor = vec3(1.0, 0.85, 0.55);

// The shake: the whole model sways along the direction, a little out of phase over its height.
vec3 vertexMotion(vec3 posWS) {
#ifdef VERTEX_MOTION
    float wave = sin(_vertexMotionDir.w + posWS.y * 7.0);
    return posWS + _vertexMotionDir.xyz * (_vertexMotionRange * 0.25 * wave);
#else
    return posWS;
#endif
}

// Every avatar pass hands on the object-space position, for the dissolve, and the world one,
// for the cut-out before the player.
#ifdef VERTEX_SHADER
out vec3 v_PosOS;
out vec3 v_AvatarPosWS;
// The vertex in world space, shaken by vertexMotion.
vec3 avatarVertex() {
    v_PosOS = a_Position;
    v_AvatarPosWS = vertexMotion((u_ObjectToWorld * vec4(a_Position, 1.0)).xyz);
    return v_AvatarPosWS;
}
#else
in vec3 v_PosOS;
in vec3 v_AvatarPosWS;
#endif

#ifdef FRAGMENT_SHADER
// Discards the blocks that are faded or melted away; returns how strongly the pixel glows as
// an edge of the dissolve (0..1).
float dissolve(vec3 posOS) {
    float glow = 0.0;
#ifdef _CLIP_FADE
    float n = hash13(floor(posOS * 12.0) + 17.0);
    if (n >= fadeBlockRange) discard;
    glow = max(glow, (1.0 - smoothstep(0.0, 0.15, fadeBlockRange - n)) * clamp((1.0 - fadeBlockRange) * 4.0, 0.0, 1.0));
#endif
#ifdef WEAPON
    if (_MeltThreshod > 0.0) {
        float m = hash13(floor(posOS * 16.0) + 3.0) * 0.7 + clamp(posOS.y * 0.3 + 0.15, 0.0, 0.3);
        if (m < _MeltThreshod) discard;
        glow = max(glow, 1.0 - smoothstep(0.0, 0.12, m - _MeltThreshod));
    }
#endif
    return glow;
}
#endif

// An avatar between the camera and the player is cut away in a dither around the line of sight
// to cullTargetPosWS, so the player stays in view. The player (about the target's distance)
// and anything near the camera (a portrait's speaker) are left whole.
#ifdef FRAGMENT_SHADER
void cutBeforeTarget(vec3 posWS) {
    vec3 eye = c_CameraPosWS.xyz;
    vec3 toTarget = cullTargetPosWS.xyz - eye;
    float targetDistance = length(toTarget);
    if (cullTargetPosWS.xyz == vec3(0.0) || targetDistance < 4.0) return;
    vec3 dir = toTarget / targetDistance;
    float along = dot(posWS - eye, dir);
    if (along < 2.5 || along > targetDistance - 1.6) return;
    float off = length(posWS - eye - dir * along);
    // A cone that widens towards the player: about a body's width where it stands.
    float radius = 1.1 * along / targetDistance;
    if (off > radius) return;
    ivec2 cell = ivec2(gl_FragCoord.xy) & 1;
    if (cell.x == cell.y) discard;
}
#endif

// Added light along the silhouette in the state colour.
vec3 rimLight(vec3 normalWS, vec3 viewDirWS) {
#ifdef RIM_LIGHT
    float f = 1.0 - clamp(dot(normalWS, viewDirWS), 0.0, 1.0);
    // Low-poly faces are flat: the band starts well inside the silhouette so it reads, and a
    // faint fill tints the whole model.
    float edge = smoothstep(_RimThreshod - _RimSmooth, _RimThreshod + _RimSmooth, f + 0.2);
    float strength = edge * 0.85 + 0.12;
#ifdef WEAPON
    strength *= _RimColorFactor;
#endif
    return _RimColor.rgb * strength;
#else
    return vec3(0.0);
#endif
}

vec3 edgeGlow(float glow) {
#ifdef WEAPON
    return _MeltEdgeColor.rgb * glow * 2.0;
#else
    return kFadeEdgeColor * glow * 2.0;
#endif
}

// The light of a slash: a band along the blade's plane, brightest on it, at slashColorPow
// hundredths of slashColor.
vec3 slashLight(vec3 posWS) {
#ifdef SLASH_LIGHT
    vec3 p = (SlashPlaneMatrix * vec4(posWS, 1.0)).xyz;
    float band = 1.0 - smoothstep(0.0, max(slashSmooth, 1e-3), abs(p.y));
    return slashColor.rgb * band * slashColorPow * 0.01 * 1.5;
#else
    return vec3(0.0);
#endif
}
