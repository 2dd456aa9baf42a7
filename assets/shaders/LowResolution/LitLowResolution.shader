{
  "queue": 2000,
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_MainTex_ST": [1, 1, 0, 0]
  },
  "passes": [
    {"lightMode": "LowResolution", "program": "Lit.glsl"}
  ]
}
