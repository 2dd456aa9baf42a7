{
  "queue": 2450,
  "keywords": ["RIM_LIGHT", "_CLIP_FADE", "VERTEX_MOTION"],
  "properties": {
    "_Color": [1, 1, 1, 1],
    "_RimColor": [1, 1, 1, 1],
    "_RimThreshod": 0.9,
    "_RimSmooth": 0.2,
    "_RimColorFactor": 1,
    "_MeltThreshod": 0,
    "_MeltEdgeColor": [0.5, 0.9, 1.0, 1],
    "_OutlineColor_": [0.05, 0.04, 0.06, 1],
    "_OutlineWidth_": 0.3,
    "_OutlineZ_": 0.01,
    "backlineColor": [1, 0.85, 0.2, 1],
    "backlineFill": 0.35,
    "backlineEdge": 0.4,
    "_AvatarStencilRef": 1,
    "_BacklineStencilRef": 1,
    "fadeBlockRange": 1,
    "_vertexMotionDir": [0, 0, 0, 0],
    "_vertexMotionRange": 0
  },
  "passes": [
    {"lightMode": "Forward", "program": "Avatar.glsl", "defines": ["WEAPON"], "stencil": "write", "stencilRef": "[_AvatarStencilRef]"},
    {"lightMode": "ShadowCaster", "program": "AvatarShadow.glsl", "keywords": ["_CLIP_FADE", "VERTEX_MOTION"], "defines": ["WEAPON"], "colorWrite": false},
    {"lightMode": "Outline", "program": "AvatarOutline.glsl", "keywords": ["_CLIP_FADE", "VERTEX_MOTION"], "defines": ["WEAPON"], "cull": "front"},
    {"lightMode": "BackLine", "program": "AvatarBackline.glsl", "keywords": ["_CLIP_FADE", "VERTEX_MOTION"], "defines": ["WEAPON"], "depthTest": "greater",
     "depthWrite": false, "blend": "alpha", "stencil": "greater", "stencilRef": "[_BacklineStencilRef]"}
  ]
}
