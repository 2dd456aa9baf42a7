{
  "queue": 5000,
  "properties": {"_MainTex": "black"},
  "passes": [
    {"lightMode": "Forward", "program": "Veyl/AddBlender.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "add"}
  ]
}
