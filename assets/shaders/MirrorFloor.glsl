// A polished floor: lit like Lit.glsl, with the planar reflection ("_PlanarReflectionTexture",
// drawn from the mirrored camera at the same screen place) over it while reflections are on.
#include "LitVaryings.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _ReflectionStrength;
uniform sampler2D _PlanarReflectionTexture;

#ifdef VERTEX_SHADER
out vec2 v_UVMain;
void main() {
    objectVertex(a_Color * _Color);
    v_UVMain = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
}
#endif

#ifdef FRAGMENT_SHADER
in vec2 v_UVMain;
out vec4 o_Color;
void main() {
    vec4 albedo = v_Color * texture(_MainTex, v_UVMain);
    vec3 n = normalize(v_NormalWS);
    vec3 col = shadeStatic(albedo.rgb, n, v_PosWS, v_UV1);
#if defined(_PLANAR_REFLECTION_GLOBAL_ON) && !defined(_GLOBALREFLECTIONCLOSE)
    vec2 screen = gl_FragCoord.xy * c_ScreenParams.zw;
    vec3 mirrored = texture(_PlanarReflectionTexture, screen).rgb;
    // Grazing views see more of the reflection.
    vec3 toEye = normalize(c_CameraPosWS.xyz - v_PosWS);
    float fresnel = mix(0.6, 1.0, pow(1.0 - max(dot(toEye, n), 0.0), 3.0));
    col = mix(col, mirrored, clamp(_ReflectionStrength * fresnel, 0.0, 1.0));
#endif
    o_Color = vec4(applyFog(col, v_PosWS), albedo.a);
}
#endif
