{
  "queue": 2000,
  "keywords": ["CLOUDSHADOW", "_FOG_BETTER_SINGLE_ON", "USE_CS_PROBE_RESULT"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_MainTex_ST": [1, 1, 0, 0]
  },
  "passes": [
    {"lightMode": "Forward", "program": "Lit.glsl"},
    {"lightMode": "ShadowCaster", "program": "ShadowCaster.glsl", "colorWrite": false}
  ]
}
