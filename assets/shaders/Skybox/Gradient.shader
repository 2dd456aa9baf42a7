{
  "queue": 1000,
  "properties": {"_SkyColor": [0.32, 0.52, 0.82, 1], "_HorizonColor": [0.78, 0.84, 0.9, 1], "_GroundColor": [0.36, 0.34, 0.3, 1], "_Exponent": 0.6},
  "passes": [{"lightMode": "Forward", "program": "Skybox/Gradient.glsl", "cull": "off", "depthTest": "lequal", "depthWrite": false}]
}
