{
  "queue": 3000,
  "properties": {"_MainTex": "white", "_BlurSize": 0.0015},
  "passes": [
    {"lightMode": "", "program": "Custom/UIGaussianBlur.glsl", "defines": ["BLUR_HORIZONTAL"], "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"},
    {"lightMode": "", "program": "Custom/UIGaussianBlur.glsl", "defines": ["BLUR_VERTICAL"], "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
