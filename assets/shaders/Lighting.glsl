#include "Common.glsl"

uniform sampler2DShadow _ShadowMap;

// 1 lit, 0 fully shadowed (before the light's shadow strength).
float shadowAt(vec3 posWS, vec3 normalWS) {
    if (l_ShadowParams.w < 0.5 || u_ReceiveShadows < 0.5) return 1.0;
    // Push the lookup along the normal by about a texel: no acne on faces at grazing angles.
    float ndl = clamp(dot(normalWS, l_DirToLight.xyz), 0.0, 1.0);
    vec3 p = posWS + normalWS * l_ShadowParams.z * (1.5 - ndl);
    vec4 sc = l_ShadowMatrix * vec4(p, 1.0);
    vec3 uvz = sc.xyz / sc.w;
    if (uvz.z >= 1.0 || any(lessThan(uvz.xy, vec2(0.0))) || any(greaterThan(uvz.xy, vec2(1.0)))) return 1.0;
    vec2 t = 1.0 / vec2(textureSize(_ShadowMap, 0));
    float z = uvz.z - l_ShadowParams.y;
    float s = texture(_ShadowMap, vec3(uvz.xy + vec2(-0.5, -0.5) * t, z));
    s += texture(_ShadowMap, vec3(uvz.xy + vec2(0.5, -0.5) * t, z));
    s += texture(_ShadowMap, vec3(uvz.xy + vec2(-0.5, 0.5) * t, z));
    s += texture(_ShadowMap, vec3(uvz.xy + vec2(0.5, 0.5) * t, z));
    return s * 0.25;
}

// Flat-shaded lighting: each face takes one light value (the meshes carry face normals).
vec3 shade(vec3 albedo, vec3 normalWS, vec3 posWS) {
    float ndl = max(dot(normalWS, l_DirToLight.xyz), 0.0);
    float lit = mix(1.0, shadowAt(posWS, normalWS), l_ShadowParams.x);
    // Faces looking up get a little more of the ambient light than faces looking down.
    vec3 ambient = l_Ambient.rgb * (0.8 + 0.2 * normalWS.y);
    return albedo * (ambient + l_Color.rgb * ndl * lit);
}
