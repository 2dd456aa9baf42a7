{
  "queue": 2000,
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white"
  },
  "passes": [
    {"lightMode": "Forward", "program": "Lit.glsl"},
    {"lightMode": "ShadowCaster", "program": "ShadowCaster.glsl", "colorWrite": false}
  ]
}
