{
  "queue": 2900,
  "properties": {
    "_ShallowColor": [0.32, 0.62, 0.7, 0.55],
    "_DeepColor": [0.08, 0.26, 0.38, 0.8],
    "_RippleStrength": 6
  },
  "passes": [
    {"lightMode": "Forward", "program": "Water.glsl", "blend": "alpha", "depthWrite": false, "cull": "off"}
  ]
}
