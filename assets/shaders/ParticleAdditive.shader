{
  "queue": 3100,
  "keywords": ["SPRITE_DISC", "SPRITE_RING"],
  "passes": [
    {"lightMode": "Forward", "program": "Particle.glsl", "cull": "off", "depthWrite": false, "blend": "add"}
  ]
}
