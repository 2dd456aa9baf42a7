{
  "queue": 5000,
  "properties": {"_MainTex": "black", "OutlineColor": [0.05, 0.04, 0.08, 1], "_OutlineTheshold": 0.1, "_OutlineSmooth": 0.1, "_OutlineWidth": 0.1},
  "passes": [
    {"lightMode": "Forward", "program": "Veyl/AdditionOutline.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
