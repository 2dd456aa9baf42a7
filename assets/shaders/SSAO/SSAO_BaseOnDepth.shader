{
  "queue": 5000,
  "properties": {"_MainTex": "black", "_CameraDepthTexture": "white", "ssao_Col": [0, 0, 0, 1], "ssao_threshod": 0.6, "ssao_smooth": 0.1, "ssao_stepLength": 0.1, "ssao_clip": 0.1},
  "passes": [
    {"lightMode": "Forward", "program": "SSAO/SSAO_BaseOnDepth.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "multiply"}
  ]
}
