{
  "queue": 5000,
  "properties": {
    "_MainTex": "white",
    "_CameraDepthTexture": "white",
    "_EdgeColor": [1.0, 0.62, 0.22, 1],
    "_WallColor": [0.45, 0.78, 1.0, 1],
    "_OutsideColor": [0.09, 0.1, 0.17, 1],
    "_EdgeWidth": 0.35,
    "_Softness": 0.6,
    "_OutsideStrength": 0.88
  },
  "passes": [
    {"lightMode": "Forward", "program": "VirtualAreaPostProcess.glsl", "cull": "off", "depthTest": "always", "depthWrite": false}
  ]
}
