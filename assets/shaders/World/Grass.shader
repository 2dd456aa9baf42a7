{
  "queue": 2000,
  "properties": {
    "_BaseColor": [0.30, 0.52, 0.20, 1],
    "_TipColor": [0.62, 0.80, 0.36, 1],
    "_BendStrength": 0.7
  },
  "passes": [
    {"lightMode": "Forward", "program": "World/Grass.glsl", "cull": "off"}
  ]
}
