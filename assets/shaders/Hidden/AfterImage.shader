{
  "queue": 3500,
  "properties": {
    "_AfterImageColor": [1, 1, 1, 1],
    "_AfterImageMainTex": "white",
    "_StencilRef": 1,
    "_CullMode": 2,
    "_RimScale": 1,
    "_RimColor": [1, 1, 1, 1]
  },
  "passes": [
    {"lightMode": "Forward", "program": "Hidden/AfterImage.glsl", "blend": "premultiplied", "depthWrite": false, "offset": [1, 4],
     "cull": "[_CullMode]", "stencil": "greater", "stencilRef": "[_StencilRef]"}
  ]
}
