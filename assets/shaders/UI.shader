{
  "queue": 3000,
  "properties": {
    "_MainTex": "white"
  },
  "passes": [
    {"lightMode": "Forward", "program": "UI.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "alpha"}
  ]
}
