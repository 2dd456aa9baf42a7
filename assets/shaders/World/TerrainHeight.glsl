// The terrain's fractal noise height at a world x-z position (the CPU's TerrainNoise::Height):
// _HeighInfo weighs one noise layer, a 4-octave and an 8-octave sum; of each _FbmInfo z is the
// gain and w the lacunarity; _Octave0_ST offsets (xy) then scales (zw) the position.
uniform vec4 _HeighInfo;
uniform vec4 _FbmInfo0;
uniform vec4 _FbmInfo1;
uniform vec4 _FbmInfo2;
uniform vec4 _Octave0_ST;

vec2 terrainHash22(vec2 p) {
    vec2 q = vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.6)));
    return ceil(sin(q) * 43758.546875) * 2.0 - 1.0;
}

float terrainPerlin(vec2 p) {
    vec2 i = floor(p);
    vec2 f = p - i;
    vec2 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float a = dot(terrainHash22(i), f);
    float b = dot(terrainHash22(i + vec2(1.0, 0.0)), f - vec2(1.0, 0.0));
    float c = dot(terrainHash22(i + vec2(0.0, 1.0)), f - vec2(0.0, 1.0));
    float d = dot(terrainHash22(i + vec2(1.0, 1.0)), f - vec2(1.0, 1.0));
    u = clamp(u, 0.0, 1.0);
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float terrainFbm(vec2 uv, vec4 info, int octaves) {
    float sum = 0.0;
    float amp = 0.5;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * terrainPerlin(uv);
        uv *= info.w;
        amp *= info.z;
    }
    return sum;
}

float terrainHeight(vec2 xz) {
    vec2 uv = (xz + _Octave0_ST.xy) * _Octave0_ST.zw;
    return _HeighInfo.x * (_FbmInfo0.z * terrainPerlin(uv)) + _HeighInfo.y * terrainFbm(uv, _FbmInfo1, 4) +
           _HeighInfo.z * terrainFbm(uv, _FbmInfo2, 8);
}
