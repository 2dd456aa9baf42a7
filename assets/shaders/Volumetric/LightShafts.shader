{
  "queue": 3000,
  "properties": {"_CameraDepthTexture": "white", "_ScatterColor": [1.0, 0.82, 0.6, 1], "_Density": 0.012, "_meshOffset": 0.0001},
  "passes": [
    {"lightMode": "Forward", "program": "Volumetric/LightShafts.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "add"}
  ]
}
