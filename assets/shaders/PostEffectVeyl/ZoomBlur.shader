{
  "queue": 5000,
  "properties": {"_MainTex": "black", "_focusPower": 0, "_focusDetail": 5, "_focusScreenPosition": [0, 0, 0, 0], "_referenceResolutionX": 1334},
  "passes": [
    {"lightMode": "Forward", "program": "PostEffectVeyl/ZoomBlur.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
