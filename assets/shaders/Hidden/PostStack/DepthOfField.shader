{
  "queue": 5000,
  "properties": {"_MainTex": "white", "_BlurTex": "white", "_CameraDepthTexture": "white", "_FocusParams": [10, 6, 1, 0], "_ZParams": [0.1, 200, 0, 0], "_BlurDir": [0.002, 0, 0, 0]},
  "passes": [
    {"lightMode": "", "program": "Hidden/PostStack/Blur.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"},
    {"lightMode": "", "program": "Hidden/PostStack/Blur.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"},
    {"lightMode": "", "program": "Hidden/PostStack/DepthOfField.glsl", "cull": "off", "depthTest": "always", "depthWrite": false, "blend": "off"}
  ]
}
