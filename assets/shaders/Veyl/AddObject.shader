{
  "queue": 3000,
  "properties": {"_Color": [1, 1, 1, 1], "_Intensity": 1},
  "passes": [
    {"lightMode": "AddLightMode", "program": "Veyl/AddObject.glsl", "cull": "off", "depthWrite": false}
  ]
}
