{
  "queue": 2000,
  "properties": {"_Color": [1, 1, 1, 1], "_Emission": 0.6},
  "passes": [
    {"lightMode": "Forward", "program": "GpuFx/BodyInstance.glsl"}
  ]
}
