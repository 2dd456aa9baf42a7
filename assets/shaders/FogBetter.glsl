// The game's own fog, from distance and height, stirred by a scrolling disturbance texture:
// the values of the working fog component ("_OpenFog" 1 switches it on), or a material's own
// values under the keyword _FOG_BETTER_SINGLE_ON.
uniform float _OpenFog;
uniform vec4 _FogDistColor;
uniform vec4 _FogHeightColor;
uniform sampler2D _FogDisturbTex;
uniform float _FogDisturbIntensity, _FogDisturbSpeedX, _FogDisturbSpeedY;
uniform float _FogDistDensity, _FogDistIntensity;
uniform float _FogHeightDensity, _FogHeightDistDensity, _FogHeightIntensity, _FogHeightBase;
uniform float _FogDistOffset;
#ifdef _FOG_BETTER_SINGLE_ON
uniform vec4 _FogDistColor_Single;
uniform vec4 _FogHeightColor_Single;
uniform sampler2D _FogDisturbTex_Single;
uniform float _FogDisturbIntensity_Single, _FogDisturbSpeedX_Single, _FogDisturbSpeedY_Single;
uniform float _FogDistDensity_Single, _FogDistIntensity_Single;
uniform float _FogHeightDensity_Single, _FogHeightDistDensity_Single, _FogHeightIntensity_Single, _FogHeightBase_Single;
uniform float _FogDistOffset_Single;
#endif

struct FogValues {
    vec3 distColor, heightColor;
    float disturb;  // the texture's value, 0.5 neutral
    float disturbIntensity;
    float distDensity, distIntensity, distOffset;
    float heightDensity, heightDistDensity, heightIntensity, heightBase;
};

// Distance fog grows with the distance beyond the offset; height fog with the depth below the
// base (and, when its distance density is set, with the distance too). Densities are per
// 50 metres.
vec3 fogBetter(vec3 col, vec3 posWS, FogValues f) {
    float d = length(posWS - c_CameraPosWS.xyz);
    float stir = 1.0 + (f.disturb - 0.5) * 2.0 * f.disturbIntensity;
    float dist = (1.0 - exp(-max(d - f.distOffset, 0.0) * f.distDensity * 0.02)) * f.distIntensity;
    float below = max(f.heightBase - posWS.y, 0.0);
    float height = (1.0 - exp(-below * f.heightDensity)) * f.heightIntensity;
    if (f.heightDistDensity > 0.0) height *= 1.0 - exp(-d * f.heightDistDensity * 0.02);
    col = mix(col, f.heightColor, clamp(height * stir, 0.0, 1.0));
    return mix(col, f.distColor, clamp(dist * stir, 0.0, 1.0));
}

// The disturbance texture's value under a point, scrolling at its speeds.
float fogDisturb(sampler2D tex, vec3 posWS, float speedX, float speedY) {
    return texture(tex, posWS.xz * 0.04 + vec2(c_Time.x * 0.02) * vec2(speedX, speedY)).r;
}

vec3 applyFogBetter(vec3 col, vec3 posWS) {
#ifdef _FOG_BETTER_SINGLE_ON
    return fogBetter(col, posWS, FogValues(_FogDistColor_Single.rgb, _FogHeightColor_Single.rgb,
        fogDisturb(_FogDisturbTex_Single, posWS, _FogDisturbSpeedX_Single, _FogDisturbSpeedY_Single),
        _FogDisturbIntensity_Single, _FogDistDensity_Single, _FogDistIntensity_Single, _FogDistOffset_Single,
        _FogHeightDensity_Single, _FogHeightDistDensity_Single, _FogHeightIntensity_Single, _FogHeightBase_Single));
#else
    if (_OpenFog < 0.5) return col;
    return fogBetter(col, posWS, FogValues(_FogDistColor.rgb, _FogHeightColor.rgb,
        fogDisturb(_FogDisturbTex, posWS, _FogDisturbSpeedX, _FogDisturbSpeedY),
        _FogDisturbIntensity, _FogDistDensity, _FogDistIntensity, _FogDistOffset,
        _FogHeightDensity, _FogHeightDistDensity, _FogHeightIntensity, _FogHeightBase));
#endif
}

// Moving cloud shadows (keyword CLOUDSHADOW): the share of the sun that reaches a point.
// globalCloudShape (coverage, cloud size in metres, wind x, wind z), globalCloudInfo (speed in
// sizes a second, -, edge softness, octaves), globalCloudStrength (ambient darkening, sun
// darkening, scale, fine detail).
uniform vec4 globalCloudShape;
uniform vec4 globalCloudInfo;
uniform vec4 globalCloudStrength;

float cloudNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash13(vec3(i, 7.0)), b = hash13(vec3(i + vec2(1, 0), 7.0));
    float c = hash13(vec3(i + vec2(0, 1), 7.0)), d = hash13(vec3(i + vec2(1, 1), 7.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

// 1 in the open, less under a cloud.
float cloudCover(vec3 posWS) {
    vec2 wind = globalCloudShape.zw;
    wind = dot(wind, wind) > 0.0 ? normalize(wind) : vec2(1.0, 0.0);
    vec2 p = posWS.xz / max(globalCloudShape.y, 0.1) + wind * globalCloudInfo.x * c_Time.x;
    float n = cloudNoise(p);
    int octaves = int(clamp(globalCloudInfo.w, 1.0, 4.0));
    float amp = globalCloudStrength.w, freq = 2.0;
    for (int o = 1; o < 4; ++o) {
        if (o >= octaves) break;
        n += (cloudNoise(p * freq) - 0.5) * amp;
        amp *= 0.5;
        freq *= 2.0;
    }
    float soft = max(globalCloudInfo.z, 0.01);
    float cover = 1.0 - clamp(globalCloudShape.x, 0.0, 1.0);
    return smoothstep(cover - soft, cover + soft, n) * globalCloudStrength.z;
}
