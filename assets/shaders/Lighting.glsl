#include "Common.glsl"
#include "ClusterLights.glsl"
#include "FogBetter.glsl"
#include "Irradiance.glsl"

uniform sampler2DShadow _ShadowMap;
// Baked light of a renderer that has a lightmap (u_LightmapOn): the map is read through the
// mesh's second uv channel, placed in the map by the renderer's scale (xy) and offset (zw).
uniform sampler2D _LightmapTex;
uniform vec4 u_LightmapST;
uniform float u_LightmapOn;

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

// The ambient probe at a normal: its nine coefficients (normalisation folded in) times the
// polynomials 1, y, z, x, xy, yz, 3z^2 - 1, zx, x^2 - y^2.
vec3 ambientProbeAt(vec3 n) {
    vec3 c = l_AmbientSH[0].rgb;
    c += l_AmbientSH[1].rgb * n.y + l_AmbientSH[2].rgb * n.z + l_AmbientSH[3].rgb * n.x;
    c += l_AmbientSH[4].rgb * (n.x * n.y) + l_AmbientSH[5].rgb * (n.y * n.z);
    c += l_AmbientSH[6].rgb * (3.0 * n.z * n.z - 1.0) + l_AmbientSH[7].rgb * (n.z * n.x);
    c += l_AmbientSH[8].rgb * (n.x * n.x - n.y * n.y);
    return max(c, vec3(0.0));
}

// Flat-shaded lighting: each face takes one light value (the meshes carry face normals).
vec3 shade(vec3 albedo, vec3 normalWS, vec3 posWS) {
    float ndl = max(dot(normalWS, l_DirToLight.xyz), 0.0);
    float lit = mix(1.0, shadowAt(posWS, normalWS), l_ShadowParams.x);
    // Faces looking up get a little more of the ambient light than faces looking down.
    vec3 ambient = l_Ambient.rgb * (0.8 + 0.2 * normalWS.y);
    if (l_AmbientSHOn.x > 0.5) ambient = ambientProbeAt(normalWS);
#ifdef USE_CS_PROBE_RESULT
    ambient = irradianceAt(normalWS);
#endif
#ifdef CLOUDSHADOW
    float cloud = cloudCover(posWS);
    lit *= 1.0 - cloud * globalCloudStrength.y;
    ambient *= 1.0 - cloud * globalCloudStrength.x;
#endif
    return albedo * (ambient + l_Color.rgb * ndl * lit);
}

// The point lights near the camera, smooth to nothing at their range.
vec3 pointLights(vec3 albedo, vec3 normalWS, vec3 posWS) {
    vec3 sum = vec3(0.0);
    int n = int(l_PointCount.x);
    for (int i = 0; i < 4; ++i) {
        if (i >= n) break;
        vec3 d = l_PointPosRange[i].xyz - posWS;
        float dist = length(d);
        float r = l_PointPosRange[i].w;
        float fall = clamp(1.0 - dist / r, 0.0, 1.0);
        fall *= fall;
        float ndl = max(dot(normalWS, d / max(dist, 1e-4)), 0.0) * 0.75 + 0.25;
        sum += l_PointColor[i].rgb * fall * ndl;
    }
    return albedo * sum;
}

// The lightmap's value at a surface's second-channel uv (the map holds half the light).
vec3 bakedLightAt(vec2 uv1) {
    return texture(_LightmapTex, uv1 * u_LightmapST.xy + u_LightmapST.zw).rgb * 2.0;
}

// Lit colour of a static surface. Where it has a lightmap, the map holds its baked indirect
// light (sky and bounce, darkened where walls and props crowd it) in place of the flat ambient;
// the sun still lights it in real time, with its shadows.
vec3 shadeStatic(vec3 albedo, vec3 normalWS, vec3 posWS, vec2 uv1) {
    vec3 col;
    if (u_LightmapOn > 0.5) {
        vec3 baked = bakedLightAt(uv1);
        float ndl = max(dot(normalWS, l_DirToLight.xyz), 0.0);
        float lit = mix(1.0, shadowAt(posWS, normalWS), l_ShadowParams.x);
#ifdef CLOUDSHADOW
        float cloud = cloudCover(posWS);
        lit *= 1.0 - cloud * globalCloudStrength.y;
        baked *= 1.0 - cloud * globalCloudStrength.x;
#endif
        col = albedo * (baked + l_Color.rgb * ndl * lit);
    } else {
        col = shade(albedo, normalWS, posWS);
    }
    return col + pointLights(albedo, normalWS, posWS) + clusterLights(albedo, normalWS, posWS);
}

// The scene's fog over a lit colour, by the distance from the camera, then the game's own.
vec3 applyFog(vec3 col, vec3 posWS) {
    int mode = int(l_FogParams.x + 0.5);
    if (mode == 0) return applyFogBetter(col, posWS);
    float d = length(posWS - c_CameraPosWS.xyz);
    float f;
    if (mode == 1) f = clamp((l_FogParams.w - d) / max(l_FogParams.w - l_FogParams.z, 1e-4), 0.0, 1.0);
    else if (mode == 2) f = exp(-l_FogParams.y * d);
    else f = exp(-(l_FogParams.y * d) * (l_FogParams.y * d));
    return applyFogBetter(mix(l_FogColor.rgb, col, f), posWS);
}
