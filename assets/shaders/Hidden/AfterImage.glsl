// An after-image: the part's texture in _AfterImageColor, brightest along its silhouette
// (_RimColor, _RimScale), fading with the colour's alpha over its life.
#include "Common.glsl"

uniform vec4 _AfterImageColor;
uniform sampler2D _AfterImageMainTex;
uniform float _RimScale;
uniform vec4 _RimColor;

#ifdef VERTEX_SHADER
out vec3 v_PosWS;
out vec3 v_NormalWS;
out vec4 v_Color;
out vec2 v_UV;
void main() {
    vec4 pos = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_PosWS = pos.xyz;
    v_NormalWS = objectToWorldNormal(a_Normal);
    v_Color = a_Color;
    v_UV = a_UV;
    gl_Position = c_ViewProjection * pos;
}
#endif

#ifdef FRAGMENT_SHADER
in vec3 v_PosWS;
in vec3 v_NormalWS;
in vec4 v_Color;
in vec2 v_UV;
out vec4 o_Color;
void main() {
    vec3 v = normalize(c_CameraPosWS.xyz - v_PosWS);
    float rim = pow(1.0 - clamp(abs(dot(normalize(v_NormalWS), v)), 0.0, 1.0), 2.0) * _RimScale;
    vec3 base = v_Color.rgb * texture(_AfterImageMainTex, v_UV).rgb * 0.35;
    vec3 col = (base + _RimColor.rgb * rim) * _AfterImageColor.rgb;
    o_Color = vec4(col * _AfterImageColor.a, _AfterImageColor.a);
}
#endif
