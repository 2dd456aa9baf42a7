{
  "properties": {"_MainTex": "black"},
  "passes": [
    {"lightMode": "Forward", "program": "Hidden/Blit.glsl", "cull": "off", "depthTest": "always", "depthWrite": false}
  ]
}
