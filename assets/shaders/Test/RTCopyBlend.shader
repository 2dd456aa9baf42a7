{
  "queue": 3000,
  "properties": {"_MainTex": "white", "blendST": [0, 0, 0.1, 0]},
  "passes": [
    {"lightMode": "", "program": "Test/RTCopyBlend.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
