{
  "name": "MagicBall_FairyBolt",
  "children": [
    {"name": "Core", "components": [
      {"type": "ParticleSystem", "duration": 0.2, "loop": true, "bursts": [{"time": 0, "count": 1}],
        "lifetime": 0.22, "startSpeed": 0, "startSize": 0.35, "space": "local", "startColor": "#c8f4ff",
        "sizeOverLife": [1, 0.9], "colorOverLife": ["#ffffffff", "#ffffffc0"]}]},
    {"name": "Trail", "components": [
      {"type": "ParticleSystem", "duration": 1, "loop": true, "rate": 50, "spread": 180, "radius": 0.08,
        "lifetime": [0.2, 0.4], "startSpeed": [0.1, 0.3], "startSize": [0.08, 0.18],
        "startColor": ["#e0fbff", "#7fd8ff"], "sizeOverLife": [1, 0.2],
        "colorOverLife": ["#ffffffff", "#ffffff00"]}]}
  ]
}
