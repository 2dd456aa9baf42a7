{
  "name": "MagicBall_ShamanBolt",
  "children": [
    {"name": "Core", "components": [
      {"type": "ParticleSystem", "duration": 0.2, "loop": true, "bursts": [{"time": 0, "count": 1}],
        "lifetime": 0.22, "startSpeed": 0, "startSize": 0.55, "space": "local", "startColor": "#b8ff70",
        "sizeOverLife": [1, 0.9], "colorOverLife": ["#ffffffff", "#ffffffc0"]}]},
    {"name": "Halo", "components": [
      {"type": "ParticleSystem", "duration": 0.3, "loop": true, "bursts": [{"time": 0, "count": 1}],
        "lifetime": 0.32, "startSpeed": 0, "startSize": 1.0, "space": "local", "blend": "alpha",
        "startColor": "#3a9a2a80", "sizeOverLife": [0.8, 1.1], "colorOverLife": ["#ffffff00", "#ffffffff", "#ffffff00"]}]},
    {"name": "Trail", "components": [
      {"type": "ParticleSystem", "duration": 1, "loop": true, "rate": 60, "spread": 180, "radius": 0.12,
        "lifetime": [0.25, 0.45], "startSpeed": [0.1, 0.4], "startSize": [0.12, 0.25],
        "startColor": ["#d0ff90", "#60e040"], "sizeOverLife": [1, 0.2],
        "colorOverLife": ["#ffffffff", "#ffffff00"]}]}
  ]
}
