// Outline pass: the model pushed out along its smoothed normals and drawn inside out, a few
// pixels wide whatever the distance.
#include "AvatarCommon.glsl"

#ifdef VERTEX_SHADER
void main() {
    vec3 pos = avatarVertex();
    vec4 posVS = c_View * vec4(pos, 1.0);
    posVS.z += _OutlineZ_;
    vec4 clip = c_Projection * posVS;
    vec3 nWS = objectToWorldNormal(a_SmoothNormal);
    vec2 nClip = (c_ViewProjection * vec4(nWS, 0.0)).xy;
    float len = length(nClip);
    if (len > 1e-5) {
        float pixels = _OutlineWidth_ * 8.0 * (c_ScreenParams.y / 720.0);
        clip.xy += (nClip / len) * pixels * 2.0 * c_ScreenParams.zw * clip.w;
    }
    gl_Position = clip;
}
#endif

#ifdef FRAGMENT_SHADER
out vec4 o_Color;
void main() {
    cutBeforeTarget(v_AvatarPosWS);
    dissolve(v_PosOS);
    o_Color = vec4(_OutlineColor_.rgb, 1.0);
}
#endif
