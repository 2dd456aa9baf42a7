{
  "queue": 5000,
  "keywords": ["POST_BLOOM", "POST_TINT"],
  "properties": {"_MainTex": "white", "_BloomTex": "black", "_BloomIntensity": 0, "_WindowTint": [0, 0, 0, 0]},
  "passes": [
    {"lightMode": "", "program": "Hidden/NPR Pipeline/PostProcessing/Antialiasing/FastApproximateAntialiasing.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
