{
  "queue": 2000,
  "properties": {
    "blendST": [0, 0, 1, 0],
    "_GrassTex": "white",
    "_DirtTex": "grey",
    "_MaskTex": "black",
    "_MapWorldSize": 160,
    "_Tiling": 0.25
  },
  "passes": [
    {"lightMode": "Forward", "program": "World/RVTBlend.glsl", "depthTest": "always", "depthWrite": false, "cull": "off"}
  ]
}
