{
  "queue": 5000,
  "properties": {"_MainTex": "white", "_BloomTex": "black", "_Threshold": 0.8, "_Intensity": 0.6, "_BlurDir": [0.002, 0, 0, 0]},
  "passes": [
    {"lightMode": "", "program": "Hidden/PostStack/Bloom.glsl", "defines": ["PREFILTER"], "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"},
    {"lightMode": "", "program": "Hidden/PostStack/Blur.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"},
    {"lightMode": "", "program": "Hidden/PostStack/Blur.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"},
    {"lightMode": "", "program": "Hidden/PostStack/Bloom.glsl", "defines": ["COMBINE"], "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
