{
  "queue": 3000,
  "properties": {"_Color": [1, 1, 1, 1]},
  "passes": [
    {"lightMode": "Forward", "program": "GpuFx/ParticalInstance.glsl", "blend": "add", "depthWrite": false, "cull": "off"}
  ]
}
