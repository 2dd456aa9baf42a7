{
  "queue": 3000,
  "properties": {
    "_MainTex": "white",
    "_ColorFactor1": 1.0,
    "_ColorFactor2": 1.0,
    "_Color2": [0.86, 0.16, 0.14, 1],
    "_Color1": [1.0, 0.93, 0.72, 1],
    "_BackColor": [0.06, 0.06, 0.08, 0.78],
    "_BorderColor": [0.0, 0.0, 0.0, 0.95],
    "_Border": [0.012, 0.2, 0, 0]
  },
  "passes": [
    {"lightMode": "Forward", "program": "UIBar.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "alpha"}
  ]
}
