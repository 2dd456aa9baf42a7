{
  "queue": 2000,
  "properties": {"_Color": [0.45, 0.62, 0.32, 1], "_SideColor": [0.52, 0.4, 0.3, 1], "_EdgeColor": [0.3, 0.42, 0.2, 1]},
  "passes": [
    {"lightMode": "Forward", "program": "World/VoxelFace.glsl", "cull": "off"},
    {"lightMode": "ShadowCaster", "program": "ShadowCaster.glsl", "colorWrite": false}
  ]
}
