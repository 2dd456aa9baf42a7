{
  "queue": 3000,
  "properties": {"_MainTex": "white", "_Gamma": 1.0},
  "passes": [
    {"lightMode": "", "program": "Unlit/GammaProcess.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
