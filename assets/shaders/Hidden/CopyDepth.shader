{
  "queue": 1000,
  "properties": {},
  "passes": [
    {"lightMode": "", "program": "Hidden/CopyDepth.glsl", "cull": "off", "depthTest": "always", "depthWrite": true, "blend": "off"}
  ]
}
