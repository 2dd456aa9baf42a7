{
  "queue": 3000,
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white",
    "_MainTex_ST": [1, 1, 0, 0],
    "_blendAlphaFactor": 10
  },
  "passes": [
    {"lightMode": "Forward", "program": "Custom/CommonTrail.glsl", "cull": "off", "depthWrite": false, "blend": "add"}
  ]
}
