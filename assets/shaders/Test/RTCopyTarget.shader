{
  "queue": 2000,
  "properties": {},
  "passes": [
    {"lightMode": "Forward", "program": "Test/RTCopyTarget.glsl", "cull": "back", "depthTest": "lequal", "depthWrite": true, "blend": "off"}
  ]
}
