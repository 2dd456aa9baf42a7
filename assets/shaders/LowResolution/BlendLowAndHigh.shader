{
  "queue": 5000,
  "properties": {"_MainTex": "black", "inputWidth": 0, "inputHeight": 0, "_CameraDepthTexture": "white", "_LowResolutionDepth": "white"},
  "passes": [
    {"lightMode": "Forward", "program": "LowResolution/BlendLowAndHigh.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "alpha"}
  ]
}
