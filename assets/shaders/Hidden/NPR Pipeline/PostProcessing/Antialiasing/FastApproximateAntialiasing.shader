{
  "queue": 5000,
  "properties": {"_MainTex": "white"},
  "passes": [
    {"lightMode": "", "program": "Hidden/NPR Pipeline/PostProcessing/Antialiasing/FastApproximateAntialiasing.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
