// Sunlight scattered in the air, drawn on a quad just in front of the camera: brighter
// looking towards the sun and over far surfaces (the frame's depth copy), added on top.
#include "Common.glsl"
uniform sampler2D _CameraDepthTexture;
uniform vec4 _ScatterColor;
uniform float _Density;
uniform float _meshOffset;

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec4 v_Clip;
void main() {
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_PosWS = world.xyz;
    v_Clip = c_ViewProjection * world;
    gl_Position = v_Clip;
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec4 v_Clip;
out vec4 o_Color;
void main() {
    vec2 uv = v_Clip.xy / v_Clip.w * 0.5 + 0.5;
    float d = texture(_CameraDepthTexture, uv).r;
    vec4 far = c_InvViewProjection * vec4(uv * 2.0 - 1.0, d * 2.0 - 1.0, 1.0);
    float dist = length(far.xyz / far.w - c_CameraPosWS.xyz);
    vec3 view = normalize(v_PosWS - c_CameraPosWS.xyz);
    float sun = pow(max(dot(view, l_DirToLight.xyz), 0.0), 6.0);
    float air = 1.0 - exp(-dist * _Density);
    o_Color = vec4(_ScatterColor.rgb * l_Color.rgb * air * (0.25 + 1.5 * sun), 1.0);
}
#endif
