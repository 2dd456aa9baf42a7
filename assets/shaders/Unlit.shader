{
  "queue": 3000,
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_MainTex": "white"
  },
  "passes": [
    {"lightMode": "Forward", "program": "Unlit.glsl", "cull": "off", "depthWrite": false, "blend": "alpha"}
  ]
}
