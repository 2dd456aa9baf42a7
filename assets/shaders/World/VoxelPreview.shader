{
  "queue": 2000,
  "properties": {"_Color": [1, 1, 1, 1], "scaleFactor": 1},
  "passes": [{"lightMode": "Forward", "program": "World/VoxelPreview.glsl"}]
}
