{
  "name": "MagicBall_ShamanBoltCast",
  "children": [
    {"name": "Flash", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 1}], "lifetime": 0.2, "startSpeed": 0,
        "startSize": 0.9, "space": "local", "startColor": "#c8ff90", "sizeOverLife": [0.4, 1.2],
        "colorOverLife": ["#ffffffff", "#60e04000"]}]},
    {"name": "Motes", "components": [
      {"type": "ParticleSystem", "bursts": [{"time": 0, "count": 10}], "spread": 180, "lifetime": [0.2, 0.4],
        "startSpeed": [1, 2.5], "startSize": [0.06, 0.12], "startColor": ["#e0ffb0", "#70e050"],
        "colorOverLife": ["#ffffffff", "#ffffff00"]}]}
  ]
}
