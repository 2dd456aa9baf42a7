// Fast approximate anti-aliasing (the 3.11 quality scheme): find the local contrast edge, walk
// along it to both ends, and blend across it by where the pixel sits on the edge, plus a
// sub-pixel blend against the 3x3 average.
// _QualitySettings: sub-pixel removal, edge threshold, minimum luminance threshold.
// _ConsoleSettings (sub-pixel spread, edge sharpness, edge threshold, minimum luminance) are
// the console scheme's values; this quality scheme does not read them.
// POST_BLOOM (drawn on the way into the window): adds _BloomTex times _BloomIntensity.
// POST_TINT (the same): then lays _WindowTint over it by its alpha (a page's dimmer).
#include "Fullscreen.glsl"
#ifdef FRAGMENT_SHADER
uniform sampler2D _MainTex;
uniform vec4 _QualitySettings;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform vec4 _WindowTint;
in vec2 v_UV;
out vec4 o_Color;

vec4 finish(vec3 c) {
#ifdef POST_BLOOM
    c += texture(_BloomTex, v_UV).rgb * _BloomIntensity;
#endif
#ifdef POST_TINT
    // As the colour laid over the 8-bit window would blend: both at 8 bits first.
    c = floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
    vec4 t = floor(clamp(_WindowTint, 0.0, 1.0) * 255.0 + 0.5) / 255.0;
    c = mix(c, t.rgb, t.a);
#endif
    return vec4(c, 1.0);
}

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float lumaAt(vec2 uv) { return luma(texture(_MainTex, uv).rgb); }

void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec3 rgbM = texture(_MainTex, v_UV).rgb;
    float lM = luma(rgbM);
    float lN = lumaAt(v_UV + vec2(0.0, texel.y));
    float lS = lumaAt(v_UV - vec2(0.0, texel.y));
    float lE = lumaAt(v_UV + vec2(texel.x, 0.0));
    float lW = lumaAt(v_UV - vec2(texel.x, 0.0));
    float lMax = max(max(max(lN, lS), max(lE, lW)), lM);
    float lMin = min(min(min(lN, lS), min(lE, lW)), lM);
    float range = lMax - lMin;
    if (range < max(_QualitySettings.z, lMax * _QualitySettings.y)) {
        o_Color = finish(rgbM);
        return;
    }
    float lNE = lumaAt(v_UV + texel);
    float lSW = lumaAt(v_UV - texel);
    float lNW = lumaAt(v_UV + vec2(-texel.x, texel.y));
    float lSE = lumaAt(v_UV + vec2(texel.x, -texel.y));

    // Sub-pixel blend amount.
    float avg = (2.0 * (lN + lS + lE + lW) + lNE + lSW + lNW + lSE) / 12.0;
    float sub = clamp(abs(avg - lM) / range, 0.0, 1.0);
    sub = (-2.0 * sub + 3.0) * sub * sub;
    float subBlend = sub * sub * _QualitySettings.x;

    // Edge direction.
    float edgeH = abs(lNW + lNE - 2.0 * lN) + 2.0 * abs(lW + lE - 2.0 * lM) + abs(lSW + lSE - 2.0 * lS);
    float edgeV = abs(lNW + lSW - 2.0 * lW) + 2.0 * abs(lN + lS - 2.0 * lM) + abs(lNE + lSE - 2.0 * lE);
    bool horizontal = edgeH >= edgeV;
    float stepLen = horizontal ? texel.y : texel.x;
    float lP = horizontal ? lN : lE;
    float lNn = horizontal ? lS : lW;
    float gP = abs(lP - lM), gN = abs(lNn - lM);
    float lEdge;
    float grad;
    if (gP < gN) {
        stepLen = -stepLen;
        lEdge = 0.5 * (lNn + lM);
        grad = gN;
    } else {
        lEdge = 0.5 * (lP + lM);
        grad = gP;
    }
    vec2 uvEdge = v_UV;
    if (horizontal) uvEdge.y += stepLen * 0.5; else uvEdge.x += stepLen * 0.5;
    vec2 along = horizontal ? vec2(texel.x, 0.0) : vec2(0.0, texel.y);

    // Walk both ways to the edge's ends.
    const float steps[12] = float[12](1.0, 1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 2.0, 4.0, 8.0);
    float gradScaled = grad * 0.25;
    vec2 uvP = uvEdge + along, uvN = uvEdge - along;
    float dP = lumaAt(uvP) - lEdge, dN = lumaAt(uvN) - lEdge;
    bool doneP = abs(dP) >= gradScaled, doneN = abs(dN) >= gradScaled;
    for (int i = 1; i < 12 && !(doneP && doneN); ++i) {
        if (!doneP) { uvP += along * steps[i]; dP = lumaAt(uvP) - lEdge; doneP = abs(dP) >= gradScaled; }
        if (!doneN) { uvN -= along * steps[i]; dN = lumaAt(uvN) - lEdge; doneN = abs(dN) >= gradScaled; }
    }
    float distP = horizontal ? uvP.x - v_UV.x : uvP.y - v_UV.y;
    float distN = horizontal ? v_UV.x - uvN.x : v_UV.y - uvN.y;
    bool nearP = distP < distN;
    float dist = min(distP, distN);
    float spanLen = distP + distN;
    bool mCentreSmaller = lM - lEdge < 0.0;
    bool goodSpan = ((nearP ? dP : dN) < 0.0) != mCentreSmaller;
    float edgeBlend = goodSpan ? 0.5 - dist / max(spanLen, 1e-6) : 0.0;

    float blend = max(edgeBlend, subBlend);
    vec2 uv = v_UV;
    if (horizontal) uv.y += blend * stepLen; else uv.x += blend * stepLen;
    o_Color = finish(texture(_MainTex, uv).rgb);
}
#endif
