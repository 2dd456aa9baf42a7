{
  "queue": 2000,
  "keywords": ["_PLANAR_REFLECTION_GLOBAL_ON", "_GLOBALREFLECTIONCLOSE"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_MainTex_ST": [1, 1, 0, 0],
    "_ReflectionStrength": 0.5
  },
  "passes": [
    {"lightMode": "Forward", "program": "MirrorFloor.glsl"},
    {"lightMode": "ShadowCaster", "program": "ShadowCaster.glsl", "colorWrite": false}
  ]
}
